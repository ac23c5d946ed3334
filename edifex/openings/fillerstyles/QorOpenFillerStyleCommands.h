// QorOpenFillerStyleCommands.h - what the door and window style commands
// share: the dictionary dialog on a drawing's styles, the same dialog on a
// picked element's style, and the ready-made styles a drawing can be given.
#pragma once
#include <functional>
#include <span>

#include "KyDbObjectId.h"
#include "QorOpeningStyles.h"

class KyDbDatabase;
class QorDict;

/// One length of a ready-made style.
struct QorHardwiredLength {
  Kymo::ErrorStatus (QorDbOpenFillerStyle::*set)(double);
  double value;
};

struct QorHardwiredSize {
  double width, height;
};

/// A style as it is made.
struct QorHardwiredStyle {
  const char* name;
  const char* description;
  std::span<const QorHardwiredLength> lengths;
  int type, shape;
  std::span<const QorHardwiredSize> sizes;
};

/// What a family says while its ready-made styles are added, and what it
/// adds to a style once it is in the drawing (its display overrides).
struct QorHardwiredStyleForm {
  QorOpenFillerKind kind;
  unsigned thereText, addedText;
  std::function<void(const QorHardwiredStyle&, KyDbObjectId)> finish;
};

/// Adds the styles with their sizes to the working drawing's styles of the
/// family. A name already there is said and its style left as it is; a style
/// the dictionary refuses leaves nothing.
void qorAddHardwiredStyles(const QorHardwiredStyleForm& form,
                           std::span<const QorHardwiredStyle> styles);

/// The family's dictionary dialog over the drawing's styles, one style edited
/// at once when given.
void qorRunStyleDictDialog(QorOpenFillerKind kind, KyDbDatabase* database, KyDbObjectId edited);

/// The dictionary dialog with the style of a door or window the user picks
/// (prompt text `pickText`) selected.
void qorRunStyleDictOfPicked(QorOpenFillerKind kind, unsigned pickText);

/// The family's style sheet over exactly one style of the dictionary class
/// `dictClass`; false, showing nothing, for another class or selection.
bool qorEditStyleSelection(QorOpenFillerKind kind, const KyRxClass* dictClass, const KyRxClass* cls,
                           const KyDbObjectIdArray& ids, bool* result);
