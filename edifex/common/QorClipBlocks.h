// QorClipBlocks.h - the global memory blocks that dragged or copied data of
// the editors travel in: offered to a drag or the clipboard, and read back
// from a drag's data or the clipboard as plain bytes.
#pragma once
#include <optional>
#include <vector>

#include "KyWinTypes.h"

class COleDataObject;

/// A block of the bytes under the format: dragged (mode 0) or put on the
/// clipboard (mode 1); any other mode offers nothing and answers true.
/// False when no block can be had or the clipboard refuses it.
bool qorOfferClipBlock(unsigned format, const std::vector<BYTE>& bytes, int mode);
/// The bytes of the data's block of the format (the block freed again);
/// none when the data offer no such block.
std::optional<std::vector<BYTE>> qorTakeClipBlock(const COleDataObject& data, unsigned format);
/// The same from the clipboard, which keeps its block.
std::optional<std::vector<BYTE>> qorClipboardBlock(unsigned format);
