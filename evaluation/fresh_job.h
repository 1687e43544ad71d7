#pragma once
// The evaluation's part of a fresh job: a new verification starts from the stores a start with no
// job holds, keeping only the tariffs the screens show and the interface's run in progress.
#include "evaluation/evaluation_state.h"

namespace evaluation {

// `fresh` (the stores after a start with no job) with, from `current`, what the interface sent for
// the run in progress (results accepted, results system, status) and the evaluator's re-entry guard,
// and with `keepTariffs` the tariff parameters the tariff pages show (all but the set speed of a
// test), their units, surcharge units, enable and tick flags. Every other member, and every member
// added later, is the fresh one: measured values, counters, station constants, failures, verdict.
EvaluationState FreshJobEvaluation(const EvaluationState &fresh, const EvaluationState &current, bool keepTariffs);

}  // namespace evaluation
