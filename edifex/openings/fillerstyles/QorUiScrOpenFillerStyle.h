// QorUiScrOpenFillerStyle.h - door and window styles edited at the command
// line: the style manager's New, Copy, Edit, Purge and ?, and for the chosen
// style its name, description, frame and the family's other lengths, shape
// and type, and standard sizes, each answer written into the style at once.
#pragma once
#include <memory>
#include <optional>
#include <span>

#include "QorOpeningStyles.h"
#include "QorUiScrStyle.h"
#include "QorWallStyleMenus.h"

class QorStdSizeCollection;
class QorStdSizeRecord;

/// A length the dimensions menu asks, with the current value as its default.
struct QorScrStyleLength {
  unsigned prompt;
  double (QorDbOpenFillerStyle::*get)() const;
  Kymo::ErrorStatus (QorDbOpenFillerStyle::*set)(double);
};

/// What makes a family's editor its own: texts, menus, lengths, shapes and types.
struct QorScrStyleForm {
  QorOpenFillerKind kind;
  unsigned styleMenuText;
  std::span<const QorWallStyleMenuRow> styleRows;
  std::span<const QorWallStyleMenuRow> dimRows;
  std::span<const QorWallStyleMenuRow> sizeRows;
  /// The dimension menu's second row: a width, then a depth.
  QorScrStyleLength secondWidth, secondDepth;
  /// Its third row: one length.
  QorScrStyleLength third;
  unsigned shapeHeading, shapePrompt, typeHeading, typePrompt, typeRefused, valueRefused;
  /// The shapes by the number typed; those past `listedShapes` are taken
  /// without being listed, and numbers past `typedShapes` only as the default.
  std::span<const int> shapes;
  int listedShapes, typedShapes;
  /// The text of each type; types past `lastChosenType` are listed only.
  std::span<const unsigned> typeTexts;
  int lastChosenType;
};

class QorUiScrOpenFillerStyle : public QorUiScrStyle {
public:
  /// The working drawing's styles of the family, through `styles`.
  QorUiScrOpenFillerStyle(QorDict* styles, const QorScrStyleForm& form);

  /// The menus of one style, open for write until the user leaves them;
  /// a style that can't be opened for write is left at once, silently.
  void editStyle(KyDbObjectId* id) override;
  using QorUiScrStyle::editStyle;

private:
  void updateShapeFlags();
  void editDimensions();
  void editFrame();
  void editSecond();
  void editThird();
  void editType();
  void editStandardSizes();
  void editSizes(QorStdSizeCollection& sizes);
  /// Asks each value of the size; false when one of them was cancelled.
  bool editSizeValues(QorStdSizeRecord& size);
  /// The index of the size the user numbers; none when cancelled.
  std::optional<int> chooseStandardSize(const QorStdSizeCollection& sizes, unsigned title);
  /// Says so when the style refused a value; true when it took it.
  bool took(Kymo::ErrorStatus status) const;
  int shapeNumber(int shape) const;
  bool typeAllowed(int type, int shape) const;

  QorScrStyleForm mForm;
  QorDbOpenFillerStyle* mStyle = nullptr;
  bool mHasRise = false;
  bool mHasLeaf = false;
};
