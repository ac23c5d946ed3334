// QorStyleDictionaryCommands.h - what the style commands of the element
// families share: the working drawing's styles of one kind in the command
// manager's style editor, or the family's own dictionary dialog where no
// editor takes them; and the style of a picked element opened there.
#pragma once
#include "EdifexApp.h"
#include "KyDbDatabase.h"
#include "KyDbObject.h"
#include "KyDbObjectId.h"
#include "QorDbAccessUtils.h"
#include "QorTextUtils.h"
#include "QorUiCmd.h"
#include "QorVerbixServices.h"

/// `Dict` is the style kind's dictionary accessor, `Editor` its dictionary
/// dialog. Nothing in a drawing of a newer release or one whose dictionary
/// can't be read.
template <class Dict, class Editor> void qorEditStyleDictionary()
{
  if (qorRefuseNewerDrawing())
    return;
  Dict styles(qorWorkingDatabase());
  if (!styles.isValid(false))
    return;
  bool handled = false;
  if (QorUiCmdMgr* manager = qorVerbixCommandManager();
      manager && manager->editDictionary(styles, nullptr, &handled))
    return;
  Editor editor(nullptr, &styles);
  editor.DoModal();
}

/// The dictionary dialog of the `Style` of `styleId` in `database`, that
/// style selected; a style that can't be opened is reported. `args` go to
/// the dialog after its parent and dictionary.
template <class Style, class Dict, class Editor, class... Args>
void qorEditStyleInDictionary(KyDbObjectId styleId, KyDbDatabase* database, Args... args)
{
  if (KyDbOpenGuard<Style> style(styleId, KyDbOpenMode::eForRead); !style) {
    qorReportErrorStatus(style.status(), Style::desc());
    return;
  }
  Dict styles(database);
  if (!styles.isValid(false))
    return;
  Editor editor(nullptr, &styles, args...);
  editor.setSelectedRecordId(styleId);
  editor.DoModal();
}

/// The dictionary dialog of the style of `elementId` (an `Element` whose
/// styles are `Style`), that style selected. A style that can't be opened is
/// reported, an element that can't be opened traced.
template <class Element, class Style, class Dict, class Editor>
void qorEditStyleOfElement(KyDbObjectId elementId)
{
  KyDbObjectId styleId;
  KyDbDatabase* database = nullptr;
  {
    KyDbOpenGuard<Element> element(elementId, KyDbOpenMode::eForRead);
    if (!element) {
      qorTraceErrorStatus(element.status());
      return;
    }
    styleId = element->styleId();
    database = element->database();
  }
  qorEditStyleInDictionary<Style, Dict, Editor>(styleId, database);
}
