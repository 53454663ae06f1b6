#pragma once
#include "engine/model/model.h"

namespace kv::test {

// RechneParaxial as first written, without any of its later speed-ups.
void RechneParaxialReferenz(Model& m);

} // namespace kv::test
