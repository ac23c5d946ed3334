// QorMassCommandGroup.h - the one command group that the mass element, mass
// group and slice commands register in, so that unloading removes them all.
#pragma once

inline constexpr const char kQorMassCommandGroup[] = "QOR_MASSES";
