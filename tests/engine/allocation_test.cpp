// Counts heap allocations of the running thread, to hold the hot computations to none.
#include "engine/optics/paraxial.h"
#include "engine/trace/ray_batch.h"
#include "engine/trace/ray_tracer.h"
#include "engine/start.h"
#include "tests/engine/test_settings.h"
#include "tests/engine/test_systems.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>

namespace {
// Counted per thread, so allocations of other threads cannot disturb a test. Tests compare two
// readings, so what was allocated earlier does not matter.
thread_local long allocations = 0;
}

// Replaces the global operator new for the whole program. The library's array and nothrow forms
// forward to it, so containers and make_unique are counted too; over-aligned allocations are not.
void* operator new(std::size_t size)
{
    ++allocations;
    // malloc(0) may return null, which would look like exhausted memory, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Both forms must release with free, since the memory comes from malloc.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

TEST(Allocation, RechneParaxialAllocatesNothing)
{
    auto m = kv::test::makeSystem({kv::test::air(1e12, 0), kv::test::glass(0.6, 0.02, 1.52),
                                   kv::test::glass(-0.45, 0.01, 1.62), kv::test::air(-1.9, 0.9)});
    m->Normiert = true;
    m->SchmidtFakt[2] = 0.1;
    m->Winkel[1] = 1;
    kv::RechneParaxial(*m); // warm up
    const long before = allocations;
    for (int i = 0; i < 10; ++i) kv::RechneParaxial(*m);
    EXPECT_EQ(allocations, before);
}

TEST(Allocation, RechneStrahlAllocatesNothing)
{
    auto m = kv::test::makeSystem({kv::test::air(1e12, 0), kv::test::glass(0.6, 0.02, 1.52),
                                   kv::test::glass(-0.45, 0.01, 1.62), kv::test::air(-1.9, 0.9)});
    m->Asph2[3] = 0.1;
    kv::test::FixedSettings settings;
    kv::test::RecordingUi ui;
    kv::Start(*m, settings, ui);
    // The setup is built before the first reading, so only the tracing itself is measured.
    const kv::TraceSetup setup(*m);
    kv::StrahlBlock ray;
    const long before = allocations;
    for (int i = 0; i < 100; ++i) {
        ray.PupillenRadius = 0.0005 * i;
        ray.Azimut = 0.1 * i;
        // Start values are set anew in each pass, so no ray depends on what the one before left in
        // the block.
        ray.StrahlN = 1;
        ray.StrahlM = ray.StrahlL = 0;
        kv::RechneStrahl(*m, setup, ray);
    }
    EXPECT_EQ(allocations, before);
}

TEST(Allocation, RechneStrahlenAllocatesNothing)
{
    auto m = kv::test::makeSystem({kv::test::air(1e12, 0), kv::test::glass(0.6, 0.02, 1.52),
                                   kv::test::glass(-0.45, 0.01, 1.62), kv::test::air(-1.9, 0.9)});
    m->Asph1[1] = 0.01; // the aspheric iteration too
    m->Winkel[2] = 0.5;
    kv::test::FixedSettings settings;
    kv::test::RecordingUi ui;
    kv::Start(*m, settings, ui);
    const kv::TraceSetup setup(*m);
    // Bundle and surface record live on the heap, so they are made before the count is read.
    auto buendel = std::make_unique<kv::StrahlBuendel>();
    auto flaechen = std::make_unique<kv::BuendelFlaechen>();
    buendel->Anzahl = kv::kBuendelStrahlen;
    for (int j = 0; j < kv::kBuendelStrahlen; ++j) {
        buendel->PupillenRadius[j] = 0.0007 * j;
        buendel->CosAzimut[j] = 1;
    }
    const long before = allocations;
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < kv::kBuendelStrahlen; ++j) {
            buendel->StrahlN[j] = 1;
            buendel->StrahlM[j] = buendel->StrahlL[j] = 0;
        }
        // Odd passes hand over the surface record and even ones null, so both ways of calling are
        // held to zero allocations.
        kv::RechneStrahlen(*m, setup, *buendel, i % 2 ? flaechen.get() : nullptr);
    }
    EXPECT_EQ(allocations, before);
    // Shows that the last ray really got through; a trace that gave up early could also allocate
    // nothing.
    EXPECT_EQ(buendel->Status[kv::kBuendelStrahlen - 1], kv::RayStatus::Passed);
}
