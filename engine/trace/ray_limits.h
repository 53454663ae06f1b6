#pragma once
// The thresholds of the real ray tracer, shared by the one-ray trace and the batch.
namespace kv::ray_limits {

inline constexpr double kConicSeries = 0.001;   // |C·Q/B²| up to which the conic takes the series form
inline constexpr double kSphereSeries = 1e-4;   // the same for the spheres of the aspheric iteration
inline constexpr double kAsphereStart = 1e-8;   // opens the aspheric iteration
inline constexpr double kAsphereTolerance = 1e-10;
inline constexpr int kAsphereMaxPasses = 100;
inline constexpr double kOnAxis = 1e-9;         // heights up to this have no aspheric slope
inline constexpr double kLevelSlope = 1e-8;     // slopes up to this count as level
inline constexpr double kFlat = 1e12;
inline constexpr double kFiniteObject = 100;    // RechneStrahl's start path treats |ObjWeite| up to this as finite

} // namespace kv::ray_limits
