// QorUiCmdTag.h - the tag commands of the regional plug-in: tags (multi-view
// block references held to their element by a tag anchor) beside doors,
// windows, openings and stairs, asked for in a dialog, at the command line
// or, by the Dc commands, from a view angle and a definition name alone.
#pragma once
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGeScale3d.h"
#include "QorUiCmd.h"

class KyRxClass;
class QorTagBuilder;

/// How a tag command asks for the tags' appearance.
enum QorTagMode : int {
  kQorTagCommandLine = 0, // the "-" commands: the keyword loop
  kQorTagDialog = 1,      // the plain commands: the tag creation dialog
  kQorTagDc = 2,          // the Dc commands: a view angle and a name, nothing more
};

/// The reading-direction rule: an element whose rotation, seen at the view
/// angle, lies in (90°, 270°] gets a tag turned by −180° so that it never
/// reads upside down; the added rotation comes on top. Radians.
double qorTagRotation(double elementRotation, double viewAngle, double addedRotation);

/// The procedure every tag command shares; each group supplies its element
/// class and texts.
class QorUiCmdTag : public QorUiCmd {
public:
  QorUiCmdTag(unsigned nameId, unsigned selectionPromptId);
  ~QorUiCmdTag() override;

  /// The builder of the group's element class; null without the regional
  /// object library's registry.
  virtual const QorTagBuilder* tagBuilder() const = 0;
  /// Tags one element; true when the tag was appended to the drawing.
  virtual bool tagObject(KyDbObjectId object, KyDbObjectId definition, const KyRxClass* anchorClass,
                         const KyGeScale3d& scale, double rotation);
  virtual void run(const KyRxClass* anchorClass, int mode);
  /// Has the builder file the definition of the tag name; nothing without one.
  virtual void createDefaultDefinition();

  /// The definition name of new tags; a Dc run keeps the one the last run chose.
  const std::string& tagName() const { return mTagName; }
  void resetTagName(unsigned nameId);
  /// 0 and the id when the drawing has the definition (any case); 22 when
  /// not; 2 without the dictionary; the name list's status when it can't be read.
  Kymo::ErrorStatus findDefinition(const std::string& name, KyDbObjectId& id) const;
  /// Only objects of the group's class are offered; false when nothing was selected.
  bool selectObjects(KyDbObjectIdArray& ids);
  /// Every object is free or held to a curve; false at the first that is not.
  bool checkAnchors(const KyDbObjectIdArray& ids) const;
  /// Asks for a definition by name ("?" lists them); unknown names change nothing.
  void promptTagName(KyDbObjectId& id, std::string& name);
  void promptRotation(double& angle);
  /// Zero is refused and asked again.
  void promptScale(double& factor);

private:
  /// The keyword loop of the command-line form; false when cancelled.
  bool askOptions(KyDbObjectId& definition, KyGeScale3d& scale, double& rotation);

  std::string mTagName;
  unsigned mSelectionPromptId;
};

class QorUiCmdStairTag : public QorUiCmdTag {
public:
  QorUiCmdStairTag();
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  const QorTagBuilder* tagBuilder() const override;
};

class QorUiCmdOpeningTag : public QorUiCmdTag {
public:
  QorUiCmdOpeningTag();
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  const QorTagBuilder* tagBuilder() const override;
};

class QorUiCmdWindowTag : public QorUiCmdTag {
public:
  QorUiCmdWindowTag();
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  const QorTagBuilder* tagBuilder() const override;
};

class QorUiCmdDoorTag : public QorUiCmdTag {
public:
  QorUiCmdDoorTag();
  void registerCommands(KyEdCommandStack* stack, const char* groupName) override;
  void getApplicableClasses(std::vector<const KyRxClass*>& classes) const override;
  const QorTagBuilder* tagBuilder() const override;
};
