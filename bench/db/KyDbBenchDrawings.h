// KyDbBenchDrawings.h - drawings the db benchmarks file and measure.
#pragma once
#include <cstdint>
#include <memory>

class KyDbDatabase;

/// Lines in a grid and one reference to a small block per ten lines.
std::unique_ptr<KyDbDatabase> linesAndReferences(std::int64_t lines);
