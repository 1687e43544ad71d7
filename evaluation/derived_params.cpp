/*
 * Turns one tariff column's fee and step texts into its derived rows, each written by Derive as
 * three-decimal text, or as kMissing when its computation throws StepFailed. Each later formula
 * parses the texts the earlier ones wrote, so the call order decides which rounded values feed
 * which result. DeriveTariffParams works on the page column and the stores, while SlotSpeedRows
 * works on a scratch copy of a stored slot.
 */
#include "evaluation/derived_params.h"

#include "evaluation/checked_number.h"

namespace evaluation {

namespace {

// Writes one derived value with three decimals; gives its number, or nothing when it failed.
template <class Compute>
std::optional<float> Derive(std::string &target, Compute &&compute) {
    try {
        const float value = Single(compute());
        target = Fixed(value, 3);
        return value;
    } catch (const StepFailed &) {
        target = std::string(kMissing);
        return std::nullopt;
    }
}

}  // namespace

std::optional<float> DeriveSpeedRows(TariffColumn &t, const std::string &jt, const std::string &stc, bool zt) {
    // Example: JT 0.10 and OplD 2.00 give Dns 1000 × 0.10 / 2.00 = 50.000, and OplC 36.00 gives
    // Cns 10.000.
    Derive(t.Dns, [&] { return 1000.0L * Value(jt) / Value(t.OplD); });
    Derive(t.Cns, [&] { return 3600.0L * Value(jt) / Value(t.OplC); });
    if (zt) {
        // This reads the Dns and Cns texts just written, so STC multiplies their three-decimal
        // values.
        Derive(t.Dps, [&] { return Value(stc) * Value(t.Dns); });
        Derive(t.Cps, [&] { return Value(stc) * Value(t.Cns); });
    }
    // With Dps 50 and Cps 10, Vgp = 3.6 × 50 / 10 = 18.000. A failed Vgp makes the result empty.
    const auto vgp = Derive(t.Vgp, [&] { return 3.6L * Value(t.Dps) / Value(t.Cps); });
    Derive(t.Vgn, [&] { return Value(t.OplC) / Value(t.OplD); });
    return vgp;
}

std::array<std::string, 4> SlotSpeedRows(const EvaluationState &state, int slot, std::uint8_t approvalRegime) {
    TariffColumn t;
    t.OplD = state.TariffParams[kOplD][slot];
    t.OplC = state.TariffParams[kOplC][slot];
    t.Dps = state.TariffParams[kDps][slot];
    t.Cps = state.TariffParams[kCps][slot];
    const int group = slot / 4;
    DeriveSpeedRows(t, state.TariffGroupUnits[kJT][group], state.TariffGroupUnits[kSTC][group], approvalRegime == 0);
    return {t.Vgp, t.Vgn, t.Dns, t.Cns};
}

DerivedSteps DeriveTariffParams(EvaluationState &state, const EvaluationSwitches &switches, int tariff,
                                TariffPage &page) {
    const int slot = switches.LayoutBase + tariff;
    const int group = slot / 4;
    // pageIndex picks the page's STC edit by the tariff's place on the page, while group picks the
    // stored JT by slot.
    const int pageIndex = tariff / 4;
    TariffColumn &t = page.Tariffs[tariff];
    const std::string &jt = state.TariffGroupUnits[kJT][group];
    std::string &stc = page.STC[pageIndex];

    const bool zt = switches.ApprovalRegime == 0;
    // TariffVgp keeps its earlier number when Vgp fails.
    if (const auto vgp = DeriveSpeedRows(t, jt, stc, zt)) state.TariffVgp[slot] = *vgp;
    if (!zt) stc = std::string(kMissing);

    DerivedSteps steps;
    // Vgp is recomputed from the Dps and Cps texts instead of the rounded Vgp text. With Dps 50,
    // Cps 10 and Vset 18 this gives 50 × 18 / 36 = 25.000.
    steps.DpsD = Derive(page.DpsD, [&] {
        return Value(t.Dps) * Value(t.Vset) / (3.6L * Value(t.Dps) / Value(t.Cps) + Value(t.Vset));
    });
    state.TariffDParams[kDpsD][slot] = page.DpsD;
    steps.CpsD = Derive(page.CpsD, [&] {
        return Value(t.Cps) * 3.6L * Value(t.Dps) / Value(t.Cps) /
               (3.6L * Value(t.Dps) / Value(t.Cps) + Value(t.Vset));
    });
    state.TariffDParams[kCpsD][slot] = page.CpsD;
    Derive(page.DnsD,
           [&] { return Value(t.Dns) * Value(t.Vset) / (Value(t.OplC) / Value(t.OplD) + Value(t.Vset)); });
    state.TariffDParams[kDnsD][slot] = page.DnsD;
    Derive(page.CnsD, [&] {
        // Cns is recomputed from JT at full precision rather than read from the three-decimal Cns
        // text.
        const Ext cns = 3600.0L * Value(jt) / Value(t.OplC);
        return Value(t.OplC) * cns / Value(t.OplD) / (Value(t.OplC) / Value(t.OplD) + Value(t.Vset));
    });
    state.TariffDParams[kCnsD][slot] = page.CnsD;
    return steps;
}

}  // namespace evaluation
