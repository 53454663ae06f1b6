// The image surface of the spot diagram: the one mapping from the dialog's item to the model's
// flags, and the close that copies the item.
#include "tests/session/session_fixture.h"

#include <utility>

namespace kv::test {
namespace {

using E = Einstellungen;

TEST(ImageSurface, EachItemGivesItsSurface)
{
    // "beste Kugel", "beste Ebene", "senkrechte Ebene"; no item is the best sphere.
    const struct {
        int item;
        bool ebene, senkrecht;
    } items[] = {{-1, false, false}, {0, false, false}, {1, true, false}, {2, true, true}, {3, false, false}};
    for (const auto& i : items) {
        Model m;
        m.ZielEbene = m.ZielSenkrecht = !i.ebene; // the opposite, so that each flag is written
        SetzeZiel(m, i.item);
        EXPECT_EQ(m.ZielEbene, i.ebene) << i.item;
        EXPECT_EQ(m.ZielSenkrecht, i.senkrecht) << i.item;
        EXPECT_EQ(ZielVonItem(i.item).ebene, i.ebene) << i.item;
        EXPECT_EQ(ZielVonItem(i.item).senkrecht, i.senkrecht) << i.item;
    }
}

class ImageSurfaceClose : public SessionTest {};

TEST_F(ImageSurfaceClose, TheCloseCopiesTheItemAndMakesTheRaysStale)
{
    commands().create();
    commands().shown();
    Model& m = model();
    for (const ImageSurface& c : kImageSurfaces) {
        commands().change(&E::SpotTarget, c.item);
        EXPECT_EQ(flags().substr(0, 3), "O-S") << c.item;
        // Chosen, not yet taken: the model keeps its surface until the close.
        EXPECT_NE(std::pair(m.ZielEbene, m.ZielSenkrecht), std::pair(c.ebene, c.senkrecht)) << c.item;
        m.SystemGeaendert = false;
        commands().close();
        EXPECT_EQ(m.ZielEbene, c.ebene) << c.item;
        EXPECT_EQ(m.ZielSenkrecht, c.senkrecht) << c.item;
        EXPECT_TRUE(m.SystemGeaendert) << c.item;
        EXPECT_FALSE(m.ZielGeaendert) << c.item; // that flag is the spot window's own buttons'
    }
}

} // namespace
} // namespace kv::test
