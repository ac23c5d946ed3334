// QorZelmWizardData.h - what the dimension style wizard gathers page by
// page, and the host's standard arrowheads its line-and-arrow page offers.
#pragma once
#include <string>
#include <vector>

#include "KyErrorStatus.h"
#include "QorZelmCore.h"

class KyDbDatabase;

/// Owned by the wizard command, borrowed by its pages. Setters refuse what
/// is out of range with a status and leave the data unchanged.
class QOR_ZELM_API QorDimStyleWizardData {
public:
  const std::string& styleName() const { return mStyleName; }
  /// eInvalidInput for an empty name.
  Kymo::ErrorStatus setStyleName(const std::string& name);
  int chainCount() const { return mChainCount; }
  /// eInvalidInput outside 1 to 10.
  Kymo::ErrorStatus setChainCount(int count);
  /// An arrowhead of qorGetStandardArrowheads; eInvalidInput for another.
  const std::string& arrowhead() const { return mArrowhead; }
  Kymo::ErrorStatus setArrowhead(const std::string& arrowhead);
  double arrowSize() const { return mArrowSize; }
  Kymo::ErrorStatus setArrowSize(double size);
  double textHeight() const { return mTextHeight; }
  Kymo::ErrorStatus setTextHeight(double height);
  /// A host colour index, 0 to 256.
  int colour() const { return mColour; }
  Kymo::ErrorStatus setColour(int colour);
  const std::string& layer() const { return mLayer; }
  Kymo::ErrorStatus setLayer(const std::string& layer);
  /// Makes the style in the drawing's "QOR_DIM_STYLES", or changes the one
  /// of the name: its chain count. eInvalidInput without a name.
  Kymo::ErrorStatus commit(KyDbDatabase* database);

private:
  std::string mStyleName;
  int mChainCount = 2;
  std::string mArrowhead;
  double mArrowSize = 2.5;
  double mTextHeight = 2.5;
  int mColour = 256;
  std::string mLayer;
};

/// The host's standard arrowhead blocks, by name, in the order the host
/// lists them; "" is the closed filled one.
QOR_ZELM_API void qorGetStandardArrowheads(std::vector<std::string>& names);
