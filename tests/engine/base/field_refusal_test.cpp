#include "engine/base/field_refusal.h"

#include "engine/base/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv::test {
namespace {

const std::string kGrund = "Gleitkommaüberlauf";

// Three changed fields; the computation fails while the first `schuld` of them are as typed
// (0: never), and how it fails.
struct Fall {
    const char* name;
    std::size_t schuld;
    std::function<void()> fehler;
    std::string meldung; // empty: the computation goes through
};

TEST(FieldRefusal, TheFieldWhosePutBackLetsTheComputationThroughIsNamed)
{
    const std::vector<GeaendertesFeld> felder = {{"Radius", "-3000"}, {"SC", "1e308"}, {"Grenze", "2"}};
    const Fall faelle[] = {
        {"goes through", 0, [] {}, ""},
        {"the second field", 2, [] { throw MathError(MathError::Kind::Overflow); },
         "SC: '1e308' ist kein gültiger Wert, das System lässt sich damit nicht berechnen (" + kGrund + ")"},
        {"the first field", 1, [] { throw MathError(MathError::Kind::Overflow); },
         "Radius: '-3000' ist kein gültiger Wert, das System lässt sich damit nicht berechnen (" + kGrund + ")"},
        {"a refusal that names the field already", 2, [] { throw std::runtime_error("SC: zu groß"); }, "SC: zu groß"},
        {"no field helps", 4, [] { throw MathError(MathError::Kind::Invalid); }, "Ungültige Gleitkommaoperation"},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        std::vector<std::size_t> versuche;
        const auto versuch = [&](std::size_t n) {
            versuche.push_back(n);
            if (n < c.schuld) c.fehler();
        };
        if (c.meldung.empty()) {
            EXPECT_NO_THROW(NenneFeld(felder, versuch));
            EXPECT_EQ(versuche, std::vector<std::size_t>{0});
            continue;
        }
        try {
            NenneFeld(felder, versuch);
            ADD_FAILURE() << "no refusal";
        } catch (const std::exception& e) {
            EXPECT_EQ(e.what(), c.meldung);
        }
        // The fields are put back one after the other until the computation goes through.
        std::vector<std::size_t> erwartet;
        for (std::size_t n = 0; n <= std::min<std::size_t>(c.schuld, felder.size()); ++n) erwartet.push_back(n);
        EXPECT_EQ(versuche, erwartet);
    }
}

TEST(FieldRefusal, AFailureThatNoFieldCausedGoesOnAsItWas)
{
    try {
        NenneFeld({{"Radius", "0"}}, [](std::size_t) { throw MathError(MathError::Kind::DivideByZero); });
        ADD_FAILURE() << "no refusal";
    } catch (const MathError& e) {
        EXPECT_EQ(e.kind(), MathError::Kind::DivideByZero);
    }
}

TEST(FieldRefusal, ATextThatIsNoNumberNamesItsFieldWithoutFurtherTries)
{
    int versuche = 0;
    try {
        NenneFeld({{"SC", "abc"}}, [&](std::size_t) {
            ++versuche;
            throw ConversionError(ConversionError::Kind::Float, "abc", "SC");
        });
        ADD_FAILURE() << "no refusal";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "SC: 'abc' ist kein gültiger Gleitkommawert");
    }
    EXPECT_EQ(versuche, 1);
}

TEST(FieldRefusal, AMessageQuotesTheFirst40CharactersOfWhatWasTyped)
{
    const std::string vierzig(40, 'x');
    const std::string umlaute = [] {
        std::string s;
        for (int k = 0; k < 41; ++k) s += "\xC3\xA4"; // ä, two bytes each
        return s;
    }();
    const struct {
        std::string typed, quoted;
    } cases[] = {
        {"", ""},
        {vierzig, vierzig},
        {vierzig + "y", vierzig + "\xE2\x80\xA6"},
        {std::string(10000, '7'), std::string(40, '7') + "\xE2\x80\xA6"},
        {umlaute, umlaute.substr(0, 80) + "\xE2\x80\xA6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Zitat(c.typed), c.quoted) << c.typed.size();
        EXPECT_EQ(std::string(ConversionError(ConversionError::Kind::Float, c.typed, "Radius").what()),
                  "Radius: '" + c.quoted + "' ist kein gültiger Gleitkommawert");
        EXPECT_EQ(std::string(FeldAbgelehnt("A2", c.typed, kGrund).what()),
                  "A2: '" + c.quoted + "' ist kein gültiger Wert, das System lässt sich damit nicht berechnen (" +
                      kGrund + ")");
    }
}

} // namespace
} // namespace kv::test
