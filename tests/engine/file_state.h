#pragma once
// The members of the model that reading a system file can change: compared for the checks that
// a rejected file leaves the model as it was, and copied to put a model back after a read.
#include "engine/model/model.h"

namespace kv::test {

#define KV_FILE_STATE(X)                                                                                    \
    X(Radius) X(Abstand) X(Brechz) X(Richtung) X(Deform) X(Winkel) X(Grenz) X(Medium) X(Koef1) X(Koef2)     \
    X(Koef3) X(Koef4) X(Koef5) X(Koef6) X(Asph1) X(Asph2) X(Asph3) X(Asph4) X(SchmidtFakt) X(NeutrZone)     \
    X(Gruppe) X(NLAbwRot) X(NLAbwGruen) X(NLAbwBlau) X(SchmidtListe) X(FreiListe) X(SysTitel) X(SysAutor)   \
    X(AnzFl) X(Brennweite) X(Brennweite0) X(OeffZahl) X(OeffZahl0) X(MaxWinkel) X(ObjWeite) X(EPf)          \
    X(Lambda) X(Lambda2) X(Lambda4) X(GrafMass) X(AnzStreben) X(AnzSchmidt) X(AnzFrei) X(DescrMemo)        \
    X(DateiName) X(SystemGeaendert)

// The name of the first such member that differs, or nullptr when all are equal.
inline const char* firstFileStateDifference(const Model& a, const Model& b)
{
#define KV_SAME(member) \
    if (!(a.member == b.member)) return #member;
    KV_FILE_STATE(KV_SAME)
#undef KV_SAME
    return nullptr;
}

// Copies those members from `from`.
inline void copyFileState(Model& to, const Model& from)
{
#define KV_COPY(member) to.member = from.member;
    KV_FILE_STATE(KV_COPY)
#undef KV_COPY
}

} // namespace kv::test
