// QorZelmWizardData.h - what the dimension style wizard gathers page by
// page for one dimension style, per display set, and the host's standard
// arrowheads its line-and-arrow page offers.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "KyCmColor.h"
#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "QorZelmCore.h"

class KyDbDatabase;

/// Owned by the wizard command, borrowed by its pages. The values of a
/// display set are those of the host dimension style it draws dimension
/// groups with, so sets that share a host style share their values. Reads
/// give what was set, else what the drawing holds; nothing reaches the
/// drawing before `commit`. Setters refuse what is out of range with a
/// status and leave the data unchanged.
class QOR_ZELM_API QorDimStyleWizardData {
public:
  /// The working drawing's without one.
  explicit QorDimStyleWizardData(KyDbDatabase* database = nullptr);

  KyDbDatabase* database() const { return mDatabase; }
  KyDbObjectId styleId() const { return mStyle; }
  /// Any id is kept (null too); only `isStyleValid` tells whether it serves.
  /// Choosing another style forgets what was set for the one before.
  void setStyleId(KyDbObjectId id);
  /// A dimension style of the drawing with at least one display set to edit.
  bool isStyleValid() const;
  /// The chosen style's chain count; `fallback` without a usable style.
  int chainCount(int fallback) const;
  /// The drawing's display sets in which dimension groups draw, by name.
  void getDisplaySets(std::vector<std::string>& names, std::vector<KyDbObjectId>& ids) const;
  /// The host dimension style that draws the style's groups in the set:
  /// its display properties' own, else the drawing's current one.
  /// eKeyNotFound for a set that is not listed, eNotAvailable without a usable style.
  Kymo::ErrorStatus getDimStyleId(KyDbObjectId displaySet, KyDbObjectId& hostStyle) const;

  /// Arrowhead blocks of the dimension line's two ends by name; "" is the
  /// closed filled one. Two that differ commit as separate arrowheads, two
  /// alike as the style's one arrowhead.
  std::string getArrowBlock1(KyDbObjectId displaySet) const;
  /// eInvalidInput for a name that is no standard arrowhead and no block of the drawing.
  Kymo::ErrorStatus setArrowBlock1(KyDbObjectId displaySet, const std::string& name);
  std::string getArrowBlock2(KyDbObjectId displaySet) const;
  Kymo::ErrorStatus setArrowBlock2(KyDbObjectId displaySet, const std::string& name);
  /// Arrow size, extension beyond the dimension line and tick size; the
  /// tick size is set only when above 0 (the host then draws ticks).
  double getLineArrowLength1(KyDbObjectId displaySet) const;
  Kymo::ErrorStatus setLineArrowLength1(KyDbObjectId displaySet, double length);
  double getLineArrowLength2(KyDbObjectId displaySet) const;
  Kymo::ErrorStatus setLineArrowLength2(KyDbObjectId displaySet, double length);
  double getLineArrowLength3(KyDbObjectId displaySet, bool& isSet) const;
  Kymo::ErrorStatus setLineArrowLength3(KyDbObjectId displaySet, double length);
  /// A text style record of the drawing; eWrongObjectType for another object.
  KyDbObjectId getTextStyleId(KyDbObjectId displaySet) const;
  Kymo::ErrorStatus setTextStyleId(KyDbObjectId displaySet, KyDbObjectId textStyle);
  /// Text height and the gap between text and dimension line.
  double getTextLength1(KyDbObjectId displaySet) const;
  Kymo::ErrorStatus setTextLength1(KyDbObjectId displaySet, double length);
  double getTextLength2(KyDbObjectId displaySet) const;
  Kymo::ErrorStatus setTextLength2(KyDbObjectId displaySet, double length);
  /// Dimension line, extension line and text colours; eInvalidInput for a
  /// colour that is none of by block, by layer, an index or a true colour.
  KyCmColor getColor1(KyDbObjectId displaySet) const;
  Kymo::ErrorStatus setColor1(KyDbObjectId displaySet, const KyCmColor& color);
  KyCmColor getColor2(KyDbObjectId displaySet) const;
  Kymo::ErrorStatus setColor2(KyDbObjectId displaySet, const KyCmColor& color);
  KyCmColor getColor3(KyDbObjectId displaySet) const;
  Kymo::ErrorStatus setColor3(KyDbObjectId displaySet, const KyCmColor& color);
  /// The layer the style's groups draw their dimensions on (its display
  /// properties', for every set alike); empty for the groups' own.
  void getLayerName(KyDbObjectId displaySet, std::string& name) const;
  /// eWrongObjectType for an id that is no layer record; eNotApplicable
  /// for a style that has no display properties of its own.
  Kymo::ErrorStatus setLayerId(KyDbObjectId displaySet, KyDbObjectId layer);

  /// Writes what was set into the host dimension styles and the style's
  /// display properties. Opens everything it writes first, so a refusal
  /// changes nothing; eNotAvailable without a usable style.
  Kymo::ErrorStatus commit();

private:
  struct HostEdits {
    std::optional<std::string> arrowBlock, arrowBlock2;
    std::optional<KyCmColor> lineColor, extensionColor, textColor;
    std::optional<double> arrowSize, extension, tickSize, textHeight, textGap;
    std::optional<KyDbObjectId> textStyle;
  };
  KyDbObjectId hostStyleOf(KyDbObjectId displaySet) const;
  /// The edits of the set's host style; null for a set that is not listed.
  HostEdits* editsOf(KyDbObjectId displaySet);
  const HostEdits* editsOf(KyDbObjectId displaySet) const;
  /// Keeps the value as the set's edit; eKeyNotFound for a set that is not listed.
  template <class T>
  Kymo::ErrorStatus setEdit(KyDbObjectId displaySet, std::optional<T> HostEdits::*field,
                            const T& value);
  Kymo::ErrorStatus setLength(KyDbObjectId displaySet, std::optional<double> HostEdits::*field,
                              double length, bool aboveZero = false);
  Kymo::ErrorStatus setArrowBlock(KyDbObjectId displaySet,
                                  std::optional<std::string> HostEdits::*field,
                                  const std::string& name);
  Kymo::ErrorStatus setColor(KyDbObjectId displaySet, std::optional<KyCmColor> HostEdits::*field,
                             const KyCmColor& color);
  template <class T, class Read>
  T read(KyDbObjectId displaySet, std::optional<T> HostEdits::*field, Read fromHost) const;
  KyDbObjectId dispPropsId() const;

  KyDbDatabase* mDatabase;
  KyDbObjectId mStyle;
  std::map<KyDbObjectId, HostEdits> mEdits;
  std::optional<std::string> mLayer;
};

/// The host's standard arrowheads in the order its arrowhead box lists
/// them, with the user-block entry last: their texts as the box shows them
/// and their block names ("" for the closed filled one and the user entry).
QOR_ZELM_API void qorGetStandardArrowheads(std::vector<std::string>& texts,
                                           std::vector<std::string>& blockNames);
