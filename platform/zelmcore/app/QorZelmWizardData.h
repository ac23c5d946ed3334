// QorZelmWizardData.h - what the dimension style wizard gathers page by
// page, and the host's standard arrowheads its line-and-arrow page offers.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "KyErrorStatus.h"
#include "QorZelmCore.h"

class KyDbDatabase;

/// Owned by the wizard command, borrowed by its pages. Setters refuse what
/// is out of range with a status and leave the data unchanged. The lengths
/// go to the host dimension style the style's groups draw with, the layer
/// to the style's display properties; values never set are left as they are.
class QOR_ZELM_API QorDimStyleWizardData {
public:
  static constexpr double kDefaultLength = 2.5;

  const std::string& styleName() const { return mStyleName; }
  /// eInvalidInput for an empty name.
  Kymo::ErrorStatus setStyleName(const std::string& name);
  int chainCount() const { return mChainCount; }
  /// eInvalidInput outside 1 to 10.
  Kymo::ErrorStatus setChainCount(int count);
  /// eInvalidInput for a block that is no standard arrowhead; eNotImplemented
  /// for a standard one: the host's dimension styles keep no arrowhead block.
  Kymo::ErrorStatus setArrowhead(const std::string& arrowhead);
  double arrowSize() const { return mArrowSize.value_or(kDefaultLength); }
  Kymo::ErrorStatus setArrowSize(double size);
  double textHeight() const { return mTextHeight.value_or(kDefaultLength); }
  Kymo::ErrorStatus setTextHeight(double height);
  /// eInvalidInput outside the host colour indices 0 to 256; eNotImplemented
  /// for one of them: the host's dimension styles keep no colour.
  Kymo::ErrorStatus setColour(int colour);
  std::string layer() const { return mLayer.value_or(std::string()); }
  /// Empty for the groups' own layer.
  Kymo::ErrorStatus setLayer(const std::string& layer);
  /// Makes the style in the drawing's "QOR_DIM_STYLES", or changes the one
  /// of the name, and writes what was set where it belongs. Checks before it
  /// writes: eInvalidInput without a name, eNotApplicable for a layer when
  /// the style has no display properties of its own, nothing changed then.
  Kymo::ErrorStatus commit(KyDbDatabase* database);

private:
  std::string mStyleName;
  int mChainCount = 2;
  std::optional<double> mArrowSize;
  std::optional<double> mTextHeight;
  std::optional<std::string> mLayer;
};

/// The host's standard arrowhead blocks, by name, in the order the host
/// lists them; "" is the closed filled one.
QOR_ZELM_API void qorGetStandardArrowheads(std::vector<std::string>& names);
