// QorUiCmd.h - command groups: the commands of one area of a module on the
// host's command stack, their context-menu pieces and object requests; and
// the process-wide command manager that routes requests to the groups of a
// class and builds merged context menus.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyEdCommandStack.h"
#include "QorUiMenu.h"

class CWnd;
class KyRxClass;
class KyRxObject;
class QorAppKpx;
class QorDbObject;
class QorDict;

/// A command group; its application owns it.
class QorUiCmd {
public:
  QorUiCmd() = default;
  virtual ~QorUiCmd() = default;
  QorUiCmd(const QorUiCmd&) = delete;
  QorUiCmd& operator=(const QorUiCmd&) = delete;

  /// The group's menu for a selection of the class; null for none.
  virtual std::unique_ptr<QorUiMenu> getContextMenu(const KyRxClass* /*cls*/,
                                                    const KyDbObjectIdArray& /*ids*/)
  {
    return nullptr;
  }
  /// The item `id` of the group's own menu was chosen; false when not the group's.
  virtual bool onContextMenuCommand(unsigned /*id*/) { return false; }
  /// Adds the group's commands, each through `addCommand`.
  virtual void registerCommands(KyEdCommandStack* /*stack*/, const char* /*groupName*/) {}
  /// `sheetExtension` is the panel module's; passed through unchanged.
  virtual void addPropertyPages(void* /*sheetExtension*/) {}
  /// Takes the editing of a whole style dictionary; false leaves it to others.
  virtual bool editDictionary(QorDict* /*dictionary*/, CWnd* /*parent*/, bool* /*handled*/)
  {
    return false;
  }
  /// Takes the editing of the objects of the class; false leaves `handled` alone.
  virtual bool editObjects(const KyRxClass* /*cls*/, const KyDbObjectIdArray& /*ids*/,
                           CWnd* /*parent*/, bool* /*handled*/)
  {
    return false;
  }
  virtual bool handleObjectRequest(KyRxObject* /*object*/, int /*value*/, bool* /*result*/)
  {
    return false;
  }
  virtual bool handleSelectionRequest(const KyRxClass* /*cls*/, const KyDbObjectIdArray& /*ids*/,
                                      int /*value*/, bool* /*result*/)
  {
    return false;
  }
  virtual bool acceptsObject(KyRxObject* /*object*/, bool /*flag*/) { return false; }
  /// 0 refuses.
  virtual int approveObject(KyRxObject* /*object*/) { return 3; }
  /// Gives a new object its content by asking the user; 0 when nothing was given.
  virtual int defineObject(QorDbObject* /*object*/, int /*skip*/) { return 0; }
  /// The classes whose objects the group serves; the host's entity class by default.
  virtual void getApplicableClasses(std::vector<const KyRxClass*>& classes) const;
  virtual bool handleClassAction(const KyRxClass* /*cls*/, const KyRxClass* /*other*/,
                                 int /*action*/, std::intptr_t /*a*/, std::intptr_t /*b*/,
                                 std::intptr_t /*c*/)
  {
    return false;
  }
  virtual bool queryClassAction(const KyRxClass* /*cls*/, const KyRxClass* /*other*/,
                                int /*action*/, bool* /*allowed*/)
  {
    return false;
  }

  QorAppKpx* application() const { return mApplication; }
  void setApplication(QorAppKpx* application) { mApplication = application; }

  /// Adds a command under the application's group with its local name,
  /// string `localNameId` of the application's texts. Skipped silently when
  /// that text is missing or the application's filter leaves the command out;
  /// a refusal of the host is reported.
  void addCommand(const char* globalName, unsigned localNameId, KyEdCommandFunction function,
                  int flags);
  /// Menu `menuId` of the application's resources; null (reported when the
  /// menu is damaged) when it can't be had.
  std::unique_ptr<QorUiMenu> loadMenu(unsigned menuId) const;
  void loadString(std::string& out, unsigned id) const;
  /// Queues text `textId` of the application's texts as a command in the
  /// current document; false when the id is 0 or the text is empty.
  bool sendCommandString(unsigned textId, bool activate) const;

private:
  QorAppKpx* mApplication = nullptr;
};

/// Erases the entities; those on locked layers are counted in one message.
void qorEraseObjects(const KyDbObjectIdArray& ids);
/// Selects the objects so that the host's property palette lists them for
/// editing: 1 when it lists every one of them, 0 when it took none (an empty
/// list or no object of a drawing).
int qorEditInPropertyPalette(const KyDbObjectIdArray& ids);

/// The groups of every loaded module by the classes they serve. Owned by the
/// command module's services.
class QorUiCmdMgr {
public:
  QorUiCmdMgr() = default;
  virtual ~QorUiCmdMgr() = default;
  QorUiCmdMgr(const QorUiCmdMgr&) = delete;
  QorUiCmdMgr& operator=(const QorUiCmdMgr&) = delete;

  virtual bool classAction(const KyRxClass* cls, const KyRxClass* other, int action,
                           std::intptr_t a, std::intptr_t b, std::intptr_t c);
  virtual bool queryClassAction(const KyRxClass* cls, const KyRxClass* other, int action,
                                bool* allowed);

  void addGroup(QorUiCmd* group);
  void removeGroup(QorUiCmd* group);
  /// eInvalidInput when no group serves the class itself.
  Kymo::ErrorStatus groupsForClass(const KyRxClass* cls, std::vector<QorUiCmd*>& out) const;
  bool objectRequest(KyRxObject* object, int value, bool* result);
  bool selectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int value,
                        bool* result);
  bool acceptsObject(KyRxObject* object, bool flag);
  int approveObject(KyRxObject* object);
  /// Offers the dictionary to the groups of its accessor's class and parents
  /// until one takes it; `handled` starts true. False when none did: the
  /// caller shows its own editor.
  bool editDictionary(QorDict& dictionary, CWnd* parent, bool* handled);
  /// Offers the objects to the groups of the class and its parents, their
  /// drawing made current first; false when none took them.
  bool editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids, CWnd* parent, bool* handled);

  /// The merged menu of the groups of the class and its ancestors; null when
  /// none offers an item.
  std::unique_ptr<QorUiMenu> buildContextMenu(const KyRxClass* cls, const KyDbObjectIdArray& ids);
  /// Routes an item of the last merged menu to its group; others are ignored.
  void dispatchMenuCommand(unsigned menuId);

private:
  struct MenuCommand {
    unsigned groupItemId;
    QorUiCmd* group;
  };
  bool collect(const KyRxClass* cls, const KyDbObjectIdArray& ids, QorUiMenu& menu);
  void merge(QorUiMenu& target, const QorUiMenu& source, QorUiCmd* owner);
  void appendItem(QorUiMenu& target, const QorUiMenu& source, std::size_t position,
                  QorUiCmd* owner);
  void tidy(QorUiMenu& menu);
  void moveToEnd(QorUiMenu& menu, std::size_t position);

  std::map<const KyRxClass*, std::vector<QorUiCmd*>> mClassMap;
  std::uint16_t mNextMenuId = kFirstMenuId;
  std::map<std::uint16_t, MenuCommand> mMenuCommands;

public:
  static constexpr std::uint16_t kFirstMenuId = 12000;
};
