#pragma once
// Working members of the taximeter readout that the K-line dispatch and the decoders keep: the
// test the interface selected, the tariff it runs, the station constant and counters it sent, the
// own-family records' stores and the live course store. The received results and the interface's
// status belong to the evaluation's state.
#include <array>
#include <cstdint>
#include <vector>

#include "device/decoders/course_records.h"

namespace device {

struct ReadoutState : decoders::CourseStore {
    // The layout (0 or 8) the interface announced for the results of the test.
    std::uint8_t ScheduledLayout = 0;
    // 0: the next own-family totaliser record is the start state, 1: the end state.
    std::uint8_t TivarReadoutFlag = 0;
    std::uint8_t TivarTariffCount = 0;
    std::array<std::uint8_t, 2> TivarOptionFlags{};
    // The interface accepted the ZT regime for the run under way (until its run bar closes).
    bool ZtAcceptedForRun = false;
    // The ZT regime shown came with a job, not from the officer's button: the interface accepted it
    // for a run, or a loaded job holds it. A new job the officer begins after it is tested under MID
    // again, as a run that begins a new job is, unless its own run is accepted under ZT.
    bool ZtCameWithJob = false;
    // The tariff page records the run under way has sent, as received: another meter's identity
    // later in the same run forgets the shown tariffs, but not these.
    std::vector<std::vector<std::uint8_t>> RunTariffPages;

    // The tariff (0..7 of the shown layout) the interface selected or the officer shows.
    std::int32_t CurrentTariff = 0;
    // 1 when the results were measured in the vehicle (the interface sent the third counter).
    std::uint8_t VehicleResults = 0;
    std::int32_t StationConstK = 0;  // imp/km, up to three bytes from the interface
    std::array<std::int32_t, 3> LicznikiKeep{};  // integers: the station constant St among them

    // Back to a fresh verification: the station constant and the counters of the previous job
    // go; the vehicle-results switch goes too unless `keepVehicleResults`.
    void ResetReadout(bool keepVehicleResults) {
        StationConstK = 0;
        LicznikiKeep = {};
        if (!keepVehicleResults) VehicleResults = 0;
    }
};

}  // namespace device
