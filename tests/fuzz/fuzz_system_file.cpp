// libFuzzer target for the system-file reader. Any bytes either load into a model with finite,
// non-zero indices or are rejected with FileFormatError, leaving the model as it was; anything
// else (another exception, a crash, a sanitizer report) is a fault.
//   fuzz_system_file -dict=tests/fuzz/system_file.dict <new-corpus-dir> tests/fuzz/corpus tests/engine/data
#include "engine/base/errors.h"
#include "engine/initialize.h"
#include "engine/files/system_file.h"
#include "tests/engine/file_state.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

std::unique_ptr<kv::Model> defaultModel()
{
    auto m = std::make_unique<kv::Model>();
    kv::Initialize(*m);
    m->DateiName = "fuzz.opt";
    return m;
}

bool loadedSystemIsSound(const kv::Model& m)
{
    if (m.AnzFl < 1 || m.AnzFl > kv::kMaxRow - 1) return false;
    for (int i = 0; i <= m.AnzFl; ++i)
        for (int c = 1; c <= 3; ++c)
            if (!std::isfinite(m.Brechz[i][c]) || m.Brechz[i][c] == 0) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One model for every input: a read changes only the members a file holds, which are put
    // back from the untouched default after each accepted input.
    static const std::unique_ptr<kv::Model> before = defaultModel();
    static const std::unique_ptr<kv::Model> m = defaultModel();
    kv::UiHooks hooks;
    try {
        kv::LadeText(*m, hooks, std::string_view(reinterpret_cast<const char*>(data), size));
        if (!loadedSystemIsSound(*m)) std::abort();
        kv::test::copyFileState(*m, *before);
    } catch (const kv::FileFormatError&) {
        if (kv::test::firstFileStateDifference(*m, *before) != nullptr) std::abort();
    }
    return 0;
}
