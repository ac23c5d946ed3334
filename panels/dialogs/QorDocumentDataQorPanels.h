// QorDocumentDataQorPanels.h - the panel module's per-document packet: the
// private linetypes, dimension style, text style and arrowhead block that
// grips draw with, made once per drawing and erased when no longer used, and
// the document's status-bar panes; and the editor services through which the
// object library reaches them.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>

#include "KyDbObjectId.h"
#include "QorAppEditorServices.h"
#include "QorDocumentData.h"

class KyDbDatabase;
class QorPanelsStatusBarPanes;

/// Made by the command module's manager when a document comes into the
/// editor, deleted when it goes.
class QorDocumentDataQorPanels : public QorDocumentData {
public:
  KYRX_DECLARE_MEMBERS(QorDocumentDataQorPanels)
  /// The keys of the resources the packet makes.
  enum Resource { kHiddenX2, kDashDot, kDot, kDashedX2, kDimStyle, kTextStyle, kArrowBlock };
  static constexpr int kResourceCount = 7;

  QorDocumentDataQorPanels();
  /// Purges the dimension resources still held, then takes the panes away.
  ~QorDocumentDataQorPanels() override;

  /// Makes the document's panes and shows them.
  void init() override;
  /// Counts a user of the dimension resources: 0.
  virtual int acquireDimensionResources();
  /// The last user's release purges them (its status), else 0.
  virtual int releaseDimensionResources();
  /// 14 while users hold them, 3 when the document can't be locked; else
  /// erases the dimension style, text style and arrowhead block made here: 0.
  virtual int purgeDimensionResources();

  /// The private copy of the linetype of kind 0-3 ("HIDDENX2", "DASHDOT",
  /// "DOT", "DASHEDX2"), made on the first call; the null id for another
  /// kind, a drawing that can't be locked or a linetype not to be found.
  KyDbObjectId gripLinetypeId(int kind);
  /// Erases the four private linetypes: 3 when the document can't be locked.
  int eraseGripLinetypes();
  /// Brings the grip dimension style, its text style and arrowhead block
  /// into being and in line with the drawing's units.
  void updateGripDimensionStyle(bool force);
  /// Sets or clears the stale flag of the resource that is that record;
  /// false when none is.
  bool markRecord(KyDbObjectId id, bool stale);

  int useCount() const { return mUseCount; }
  KyDbObjectId resourceId(Resource key) const { return mEntries.at(key).id; }
  QorPanelsStatusBarPanes* statusBarPanes() const { return mStatusBarPanes.get(); }

  static const char* linetypeName(int kind);
  static constexpr const char* kBlockName = "_QOR_GRIPS_NONE";
  static constexpr const char* kTextStyleName = "DynamicDimensions";
  static constexpr const char* kDimStyleName = "_QOR_GRIPS_DIMSTYLE";

private:
  struct Entry {
    KyDbObjectId id;
    bool stale = true;
  };
  KyDbDatabase* database() const;
  KyDbObjectId fetchLinetype(int kind);
  KyDbObjectId copyLinetype(int kind);
  bool fetchDimStyle(bool force);
  bool fetchTextStyle(bool force);
  void fetchArrowBlock();
  int eraseEntries(int first, int last);

  std::map<int, Entry> mEntries;
  std::unique_ptr<QorPanelsStatusBarPanes> mStatusBarPanes;
  int mUseCount = 0;
};

/// Handed to the object library's services while the panel services live;
/// each operation works on the document of the library's working drawing.
class QorAppEditorServicesGuiKymo : public QorAppEditorServicesGui {
public:
  KyDbObjectId gripLinetypeId(int kind) override;
  int eraseGripLinetypes() override;
  int acquireDimensionResources() override;
  int releaseDimensionResources() override;
  int purgeDimensionResources() override;
  void updateGripDimensionStyle(bool force) override;
  void updateAllGripDimensionStyles() override;
  bool markRecordUnappended(const KyDbDatabase* database, const KyDbObject* object) override;
  bool markRecordReappended(const KyDbDatabase* database, const KyDbObject* object) override;
};
