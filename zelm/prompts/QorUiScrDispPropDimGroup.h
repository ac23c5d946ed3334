// QorUiScrDispPropDimGroup.h - the display properties of dimension groups
// edited at the command line: the representation chosen, the style's
// properties for it found or given, then the Contents and Other levels.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

class KyDbObject;
class KyRxClass;
class QorDbDimensionStyle;
class QorDbDispPropsDimGroup;

class QorUiScrDispPropDimGroup {
public:
  explicit QorUiScrDispPropDimGroup(int numberOfChains) : mChains(numberOfChains) {}

  /// Sets `propsId` to the properties of the chosen representation that the
  /// style (open for write) names, giving it the representation's own when
  /// it names none; leaves it as it was when there is nothing to edit (2) or
  /// the choice was cancelled.
  int selectDispProps(const KyRxClass* cls, QorDbDimensionStyle* style, KyDbObjectId& propsId);
  /// Runs the Contents and Other level on the properties; always 0.
  int edit(const KyDbObjectId& propsId);

  /// The keywords' handlers: 0 asks again, 2 ends the level.
  int onContents();
  int onOther();
  int onStyle();
  int onDistance();
  int onUseFixedLength();
  int onExtensionLineLength();
  int onOpeningHeight();
  int onLayer();

private:
  int mChains;
  QorDbDispPropsDimGroup* mProps = nullptr;
};

/// The word that lists the names at a choice by name.
inline constexpr unsigned kQorDimListingWordText = 30523;

using QorNamedIds = std::vector<std::pair<std::string, KyDbObjectId>>;

/// The texts of one choice by name: its prompt (formatted with the default
/// name), the header of its listing and the message for a name not found
/// (formatted with the input).
struct QorChooseNameTexts {
  unsigned prompt, header, notFound;
};
/// Asks for one of the names until one matches without regard to case
/// (Enter takes `defaultName`, "?" lists them): 0 with its position, the
/// first of equal ones; 3 when the prompt gives nothing.
int qorChooseName(const std::vector<std::string>& names, const std::string& defaultName,
                  const QorChooseNameTexts& texts, std::size_t& position);
/// The same for a list of names with their ids: 0 with the id chosen.
int qorChooseNameFromList(const QorNamedIds& list, const std::string& defaultName,
                          const QorChooseNameTexts& texts, KyDbObjectId& id);
/// The representations by display name, the active one the default; 3 when
/// it is not among them or the choice was cancelled.
int qorChooseDispRep(const std::vector<KyDbObjectId>& all, KyDbObjectId active, KyDbObjectId& rep);
/// The display properties the style names for its groups; without them the
/// representation's own, which the style then names.
Kymo::ErrorStatus qorFindOrAddDispPropsOverride(QorDbDimensionStyle* style, KyDbObjectId rep,
                                                KyDbObjectId& propsId);
/// The representation's own display properties; null when it does not open.
KyDbObjectId qorDefaultDispPropsOf(KyDbObjectId rep);
