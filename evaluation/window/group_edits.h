#pragma once
// Where the group parameters begin in TariffParamEdits: pairs (first page, second page) of JT, STC
// and JDOPŁ, after the eight columns of the tariff rows.
inline constexpr int kGroupEdits = 96;
