/*
 * Builds the state of a new job from a fresh one. It carries over only the interface's run in
 * progress and the evaluator's guard and, on request, the tariff pages' stored parameters, units
 * and flags.
 */
#include "evaluation/fresh_job.h"

namespace evaluation {

EvaluationState FreshJobEvaluation(const EvaluationState &fresh, const EvaluationState &current, bool keepTariffs) {
    EvaluationState next = fresh;
    next.ResultsAccepted = current.ResultsAccepted;
    next.ResultsSystem = current.ResultsSystem;
    next.InterfaceStatus = current.InterfaceStatus;
    // Copying the guard leaves an evaluation that is running still blocked from re-entering.
    next.UpdateEditBusy = current.UpdateEditBusy;
    if (!keepTariffs) return next;
    next.TariffParams = current.TariffParams;
    next.TariffParams[kVset] = fresh.TariffParams[kVset];  // the speed a test ran at is measured
    next.TariffGroupUnits = current.TariffGroupUnits;
    next.TariffJdoplaty = current.TariffJdoplaty;
    next.TariffDParams = current.TariffDParams;
    next.TariffVgp = current.TariffVgp;
    next.TariffEnabledFlags = current.TariffEnabledFlags;
    next.TariffCheckFlags = current.TariffCheckFlags;
    return next;
}

}  // namespace evaluation
