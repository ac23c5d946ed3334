// QorUiCmdDimension.h - the dimension command group of the regional plug-in:
// creating dimension groups interactively or from host dimensions, adding
// and removing their points, attaching and detaching objects, the context
// menus of groups and curves, and the helpers the commands share.
#pragma once
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGePoint3d.h"
#include "QorDimCreateGeometry.h"
#include "QorRmFormat.h"
#include "QorTazmirApp.h"
#include "QorUiCmd.h"

class QorKeywordArray;

/// The layer key of the dimension groups the commands create.
inline constexpr int kQorDimLineLayerKey = 22;
/// Texts the commands share.
inline constexpr unsigned kQorDimNothingSelectedText = 30474;
inline constexpr unsigned kQorDimGroupNotCreatedText = 30863;
inline constexpr unsigned kQorDimNoSettingsText = 30820;

class QorUiCmdDimension : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  std::unique_ptr<QorUiMenu> getContextMenu(const KyRxClass* cls,
                                            const KyDbObjectIdArray& ids) override;
  bool onContextMenuCommand(unsigned id) override;
  bool editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids, CWnd* parent,
                   bool* handled) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  /// The contents and other pages on every display-property sheet of dimension groups.
  void addPropertyPages(void* sheetExtension) override;

private:
  /// The groups' menu with the override items greyed where they have
  /// nothing to act on.
  std::unique_ptr<QorUiMenu> groupMenu(const KyDbObjectIdArray& ids) const;
};

/// The kinds of override `qorDimHasOverrides` asks about.
inline constexpr int kQorDimExtensionLineOverrides = 0;
inline constexpr int kQorDimTextOffsetOverrides = 1;
/// Whether the group has extension lines or texts moved by the user; false
/// when it does not open or lies in no drawing.
bool qorDimHasOverrides(KyDbObjectId group, int kind);

/// Prints the refusal when the working drawing was saved by a newer
/// release: every command but four starts so.
bool qorDimRefusedAsNewer();

/// The group the context menu last remembered; null when it was erased
/// since (and then forgotten).
KyDbObjectId qorDimRememberedGroup();
void qorDimRememberGroup(KyDbObjectId group);

/// The module's text of `id` formatted with the arguments; the bare text
/// when it does not take them.
template <class... Args> std::string qorDimText(unsigned id, const Args&... args)
{
  const std::string format = qorTazmirLoadString(id);
  std::string text;
  return QorRmFormat::format(text, format, args...) ? text : format;
}
/// The module's text as a warning, and on the command line.
void qorDimShowMessage(unsigned id);
void qorDimPrintMessage(unsigned id);

/// The classes whose objects a dimension group measures: those with
/// contents keys and those the settings dimension as curves.
std::vector<const KyRxClass*> qorDimDimensionableClasses();
bool qorDimIsDimensionable(const KyRxClass* cls);

/// Attaches the objects to the group and prints how many were attached
/// and how many were attached already: eNotAvailable when the group does
/// not open; eHostCallFailed when any was refused (listed in `refused`);
/// else the last handled status. Those passed over (null, erased, locked)
/// change nothing.
Kymo::ErrorStatus qorDimAttachObjects(KyDbObjectId group,
                                      const std::vector<QorDimPickedObject>& objects,
                                      std::vector<QorDimPickedObject>& refused);
/// Prints how many were detached and how many were not attached.
Kymo::ErrorStatus qorDimDetachObjects(KyDbObjectId group,
                                      const std::vector<QorDimPickedObject>& objects);
/// A picked object with the outermost block reference of the path it is
/// handled under (null when none), as the reference edited in place sees it.
QorDimPickedObject qorDimPickedThrough(KyDbObjectId id,
                                       const std::vector<KyDbObjectId>& containers);
/// One warning for each refused object, naming its class.
void qorDimReportRefusedObjects(const std::vector<QorDimPickedObject>& refused);

/// A new group on the layer of the key, placed and completed with its
/// style's chains, in the current space.
Kymo::ErrorStatus qorDimCreateGroup(const KyGePoint3d& location, const KyGeVector3d& direction,
                                    KyDbObjectId style, const char* layerKey, KyDbObjectId& id);
/// Adds the points to one chain (-1: all chains) and prints how many.
Kymo::ErrorStatus qorDimAddPointsToChains(KyDbObjectId group, int chain,
                                          const std::vector<KyGePoint3d>& points);
/// Adds the points to the chain whose dimension line lies nearest the pick.
Kymo::ErrorStatus qorDimAddPointsNearPick(KyDbObjectId group, const KyGePoint3d& pick,
                                          const std::vector<KyGePoint3d>& points);
/// Removes the point the chains measure at `point` within `tol`: a point of
/// the group's own, else one its objects give; eKeyNotFound for none.
Kymo::ErrorStatus qorDimRemovePoint(KyDbObjectId group, const KyGePoint3d& point, double tol);
/// "Standard", else the first of the drawing's dimension styles.
KyDbObjectId qorDimDefaultStyleId(KyDbDatabase* database);

/// Where a host dimension places a group converted from it alone: its
/// dimension-line point, along what it measures (a rotated one turned so
/// that its extension-line points lie to the left).
bool qorDimPlacementOf(const KyDbObjectId dimension, KyGePoint3d& location,
                       KyGeVector3d& direction);
/// The two extension-line points of rotated and aligned host dimensions.
std::vector<KyGePoint3d> qorDimPointsOfDimensions(const std::vector<KyDbObjectId>& dimensions);

/// The styles of the dimension groups among the ids: eOk for exactly one,
/// eNullObjectId for none, eDuplicateKey for several (all listed).
Kymo::ErrorStatus qorDimStylesOfGroups(const std::vector<KyDbObjectId>& ids,
                                       std::vector<KyDbObjectId>& styles);
/// The host dimension style and scale the groups of a dimension style draw
/// with: those of the first display properties the style's groups use.
struct QorDimMatchAppearance {
  KyDbObjectId hostStyle;
  double scale = 1.0;
};
/// False when the style has no display properties for groups or the first
/// does not open.
bool qorDimMatchAppearanceOf(KyDbObjectId style, QorDimMatchAppearance& appearance);
/// Gives rotated and aligned host dimensions the appearance; the others are
/// counted as left out and those that do not open are reported. Answers how
/// many were matched.
int qorDimMatchDimensions(const QorDimMatchAppearance& appearance,
                          const std::vector<KyDbObjectId>& dimensions);
/// Appends the "STyle" keyword and gives the keyword string and the text
/// `textId` formatted with the keyword list, for a prompt that takes it.
void qorDimAddStyleKeyword(unsigned textId, QorKeywordArray& keywords, std::string& keywordString,
                           std::string& text);

void qorCmdDimAdd();
void qorCmdDimAddCommandLine();
void qorCmdDimAddSelected();
void qorCmdDimProps();
void qorCmdDimPointsAdd();
void qorCmdDimAttach();
void qorCmdDimDetach();
void qorCmdDimConvert();
void qorCmdDimMatch();
