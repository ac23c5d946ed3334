// QorUiNewStyleName.cpp - a new style named in the name worksheet.
#include "QorUiNewStyleName.h"

#include <string>
#include <vector>

#include "EdifexApp.h"
#include "QorDict.h"
#include "QorStrList.h"
#include "QorUiDlgSymbolName.h"

// Gathers the dictionary's names, has the dialog refuse them, and only after OK creates a record
// and files it under the typed name.
KyDbObjectId qorAskNewStyleRecord(QorDict& styles, unsigned defaultNameText, CWnd* parent)
{
  if (!styles.isValid(false))
    return {};
  std::vector<std::string> names;
  styles.getNames(names);
  QorStrListUnsorted taken;
  for (const std::string& name : names)
    taken.add(name.c_str());
  QorUiDlgSymbolName dialog(parent);
  // The dialog is handed the list's address; declared before the dialog, the list outlives it.
  dialog.setNamesInUse(&taken);
  dialog.setSymbolName(qorEdifexText(defaultNameText));
  if (dialog.DoModal() != IDOK)
    return {};
  KyDbObjectId id;
  if (styles.setAt(dialog.nameBox.name().c_str(), styles.createRecord(), &id) != Kymo::eOk)
    return {};
  return id;
}
