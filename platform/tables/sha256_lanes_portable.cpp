// A build without the SHA-256 lanes: every key is derived one after another through the library.
#include "platform/tables/sha256_lanes.h"

#include <stdexcept>

namespace tables {
namespace {

[[noreturn]] void NoLanes() { throw std::logic_error("this build has no SHA-256 lanes"); }

}  // namespace

bool HasShaInstructions() { return false; }

std::array<uint32_t, 8> ChainingState(const SHA256state_st &) { NoLanes(); }

void IterateHmacLanes(std::span<HmacLane> lanes, int) {
    if (!lanes.empty()) NoLanes();
}

}  // namespace tables
