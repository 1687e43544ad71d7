#pragma once
// Parameters derived from a tariff's fees and steps: the following distance and time steps,
// the crossover speeds and the mode-D steps at the set test speed.
#include <array>
#include <cstdint>
#include <optional>

#include "evaluation/evaluation_inputs.h"
#include "evaluation/evaluation_state.h"

namespace evaluation {

// The mode-D initial steps as numbers, for row 0 of the grid; empty when they failed.
struct DerivedSteps {
    std::optional<float> DpsD, CpsD;
};

// Recomputes Dns, Cns, (ZT: Dps and Cps from the group's STC), Vgp and Vgn of one tariff column
// from its fees, its initial steps and its group's JT, in that order; gives Vgp as a number.
std::optional<float> DeriveSpeedRows(TariffColumn &t, const std::string &jt, const std::string &stc, bool zt);

// Vgp, Vgn, Dns and Cns of a slot (rows kVgp..kCns), derived from the slot's stored fees and steps
// and its group's JT and STC, as the tariff page shows them; "---" where one cannot be derived.
std::array<std::string, 4> SlotSpeedRows(const EvaluationState &state, int slot, std::uint8_t approvalRegime);

// Recomputes Dns, Cns, (ZT: Dps, Cps), Vgp, Vgn and the four mode-D steps of `tariff` on the
// page, in that order; each item reads the texts the items before it wrote. Also fills
// TariffVgp and TariffDParams of the slot. In MID the STC edit of the tariff's page becomes "---".
DerivedSteps DeriveTariffParams(EvaluationState &state, const EvaluationSwitches &switches, int tariff,
                                TariffPage &page);

}  // namespace evaluation
