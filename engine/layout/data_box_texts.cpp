/*
 * Formats values already held in the model and computes no optics. The Seidel sums share one
 * format and the colour errors another, while back focus and focal length are multiplied by
 * NormFaktor first, so NormFaktor must be set before the texts are built.
 */
#include "engine/layout/data_box_texts.h"

#include "engine/base/checked.h"
#include "engine/base/number_format.h"

namespace kv {

DatenboxTexte RechneDatenboxTexte(const Model& m, char separator)
{
    const auto seidel = [separator](double v) { return formatFixed(v, 5, 3, separator); };
    const auto farbe = [separator](double v) { return formatFixed(v, 6, 5, separator); };
    DatenboxTexte t;
    t.ValOeff = seidel(m.SeidelOeffn);
    t.ValKoma = seidel(m.SeidelKoma);
    t.ValAst = seidel(m.SeidelAstig);
    t.ValKrumm = seidel(m.SeidelKruemm);
    t.ValVerz = seidel(m.SeidelVerz);
    t.ValSchnitt = formatFixed(store(static_cast<Real>(m.SchnittweiteParax) * m.NormFaktor), 5, 3, separator);
    t.ValBrenn = formatFixed(store(static_cast<Real>(m.FRel) * m.NormFaktor), 7, 5, separator);
    t.ObstrEdit = formatFixed(m.Layout.Obstruktion, 5, 3, separator);
    t.ValAchr = farbe(m.FarbChr);
    t.ValSek = farbe(m.FarbSek);
    t.ValCVD = farbe(m.FarbCVD);
    return t;
}

} // namespace kv
