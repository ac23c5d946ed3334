// QorPanelsDemoStyles.cpp - the mass-element style editor of the demo.
#include "QorPanelsDemoStyles.h"

#include <string>
#include <vector>

#include "KyDbDatabase.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbDictRecord.h"
#include "QorDbMassElemStyle.h"
#include "QorPanelsDemoText.h"
#include "QorResourceManager.h"
#include "QorShortcuts.h"
#include "QorStrList.h"
#include "QorUiDlgCheckList.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiDlgSymbolName.h"

namespace {

// Runs two dialogs over the mass-element styles of the working drawing and prints what came of
// each. Editing hands the style dictionary to an editor class whose callback renames one record at
// a time. Marking copies the style names into a list and turns the indexes that come back into
// names again. Both take their texts from the module's string table by the numbers here.
enum DemoStylesText : unsigned {
  kStylesTitle = 118,
  kStylesKept = 119,
  kStylesUndone = 120,
  kStyleNameTitle = 121,
  kNamesMarked = 122,
  kNoNamesMarked = 123,
  kStylesLabel = 124
};

/// Mass-element styles have only their name to edit here: the new-name
/// dialog renames the style, refusing the other styles' names.
class QorDemoMassElemStyleEditor : public QorUiDlgDictEditor {
public:
  explicit QorDemoMassElemStyleEditor(QorDict* styles) : QorUiDlgDictEditor(nullptr, styles) {}

  KyDbObjectId editRecord(QorDbDictRecord* record, QorStrListUnsorted& otherNames) override
  {
    std::string name;
    dictionary()->nameAt(record->objectId(), name);
    QorUiDlgSymbolName dialog;
    dialog.setCaption(qorDemoText(kStyleNameTitle));
    dialog.setSymbolName(name);
    dialog.setNamesInUse(&otherNames);
    // Cancelling gives back a null id and leaves the record's name as it was.
    if (dialog.DoModal() != IDOK)
      return KyDbObjectId();
    record->setRecordName(dialog.nameBox.name().c_str());
    return record->objectId();
  }
  std::unique_ptr<QorDict> createDictionaryAccessor(KyDbDatabase* database) override
  {
    return std::make_unique<QorDictMassElemStyle>(database);
  }
};

} // namespace

void qorDemoEditStyles()
{
  KyDbDatabase* database = qorWorkingDatabase();
  qorStandardMassElemStyleId(database);
  QorDictMassElemStyle styles(database);
  if (!styles.isValid())
    return;
  QorDemoMassElemStyleEditor editor(&styles);
  kyutPrintf("%s", qorDemoText(editor.DoModal() == IDOK ? kStylesKept : kStylesUndone).c_str());
}

void qorDemoMarkStyleNames()
{
  QorDictMassElemStyle styles(qorWorkingDatabase());
  std::vector<std::string> names;
  if (styles.isValid(true))
    styles.getNames(names);
  QorStrListUnsorted list;
  std::vector<int> marked;
  for (const std::string& name : names) {
    // The count before the add is the index the name is about to get, so three names give 0, 1 and
    // 2, and all start out marked.
    marked.push_back(list.count());
    list.add(name.c_str());
  }
  QorUiDlgCheckListBox dialog(nullptr, list, marked, qorDemoText(kStylesTitle),
                              qorDemoText(kStylesLabel));
  // Indexes from the dialog go straight into names, so the list must keep the same order; with A,
  // B and C listed, marks 0 and 2 give "A, C".
  std::string said;
  if (dialog.DoModal() == IDOK)
    for (int index : dialog.getMarked())
      said += (said.empty() ? "" : ", ") + names[static_cast<std::size_t>(index)];
  if (said.empty())
    kyutPrintf("%s", qorDemoText(kNoNamesMarked).c_str());
  else
    kyutPrintf(qorDemoText(kNamesMarked).c_str(), said.c_str());
}
