// QorUiPaletteVisibility.h - showing, hiding and refreshing the host's
// property palette, and showing it for the length of an operation only.
#pragma once
#include <cstdint>

#include "KyComBase.h"

/// How the palette was before a show. `status`: -1 not found out; after
/// `qorShowPropertyPalette` 0 when the palette is visible, 1 when the
/// palette set could not be made; after `qorBeginTemporaryPalette` 0 when it
/// was hidden and has been shown, 1 when it was visible already.
struct QorPaletteState {
  int status = -1;
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  std::int32_t dockSide = -1; // -1: none read
  int spare = 0;
};

/// Shows the palette; a hidden one's docking state is read into the record first.
QorPaletteState qorShowPropertyPalette();
/// -1 when "OPMSTATE" can't be read or the palette won't hide; 0 when it
/// is closed already ("OPMSTATE" 0, the palette set left alone); 1 hidden.
int qorHidePropertyPalette();
/// Asks the active palette of a visible palette set to read what it shows anew.
HRESULT qorRefreshPropertyPalette();
/// Whether the palette lists the extended data a module gave its extension.
void qorSetPaletteExtensionSwitchA(bool on);
/// Whether that extended data comes before the palette's other rows.
void qorSetPaletteExtensionSwitchB(bool on);
/// Shows the palette for an operation, the extended data left out (switch
/// A off) while it runs; the caller owns the record.
QorPaletteState* qorBeginTemporaryPalette();
/// Lists the extended data again; hides the palette when the operation showed it, puts a palette
/// that was docked back at its side, deletes the record and clears the pointer.
void qorEndTemporaryPalette(QorPaletteState*& state);
