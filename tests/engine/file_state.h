#pragma once
// Compares the members of two models that reading a system file can change, for the checks
// that a rejected file leaves the model as it was.
#include "engine/model/model.h"

namespace kv::test {

// The name of the first such member that differs, or nullptr when all are equal.
inline const char* firstFileStateDifference(const Model& a, const Model& b)
{
#define KV_SAME(member) \
    if (!(a.member == b.member)) return #member;
    KV_SAME(Radius) KV_SAME(Abstand) KV_SAME(Brechz) KV_SAME(Richtung) KV_SAME(Deform) KV_SAME(Winkel)
    KV_SAME(Grenz) KV_SAME(Medium) KV_SAME(Koef1) KV_SAME(Koef2) KV_SAME(Koef3) KV_SAME(Koef4) KV_SAME(Koef5)
    KV_SAME(Koef6) KV_SAME(Asph1) KV_SAME(Asph2) KV_SAME(Asph3) KV_SAME(Asph4) KV_SAME(SchmidtFakt)
    KV_SAME(NeutrZone) KV_SAME(Gruppe) KV_SAME(NLAbwRot) KV_SAME(NLAbwGruen) KV_SAME(NLAbwBlau)
    KV_SAME(SchmidtListe) KV_SAME(FreiListe) KV_SAME(SysTitel) KV_SAME(SysAutor) KV_SAME(AnzFl)
    KV_SAME(Brennweite) KV_SAME(Brennweite0) KV_SAME(OeffZahl) KV_SAME(OeffZahl0) KV_SAME(MaxWinkel)
    KV_SAME(ObjWeite) KV_SAME(EPf) KV_SAME(Lambda) KV_SAME(Lambda2) KV_SAME(Lambda4) KV_SAME(GrafMass)
    KV_SAME(AnzStreben) KV_SAME(AnzSchmidt) KV_SAME(AnzFrei) KV_SAME(DescrMemo) KV_SAME(DateiName)
    KV_SAME(SystemGeaendert)
#undef KV_SAME
    return nullptr;
}

} // namespace kv::test
