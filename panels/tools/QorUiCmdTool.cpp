// QorUiCmdTool.cpp - the two commands on the tool recorded for the current
// drawing: the tool the user last used or edited in it.
#include "QorUiCmdTool.h"

#include <cstdio>
#include <filesystem>

#include "KyApDocManager.h"
#include "KyComRegistry.h"
#include "KyDbObject.h"
#include "KyEdInput.h"
#include "KyEdUi.h"
#include "KyRxClass.h"
#include "KyTcCatalog.h"
#include "KyWinPaint.h"
#include "KyWinUser.h"
#include "QorClassInfoRecord.h"
#include "QorMassElemOpsCommand.h"
#include "QorPanelsApp.h"
#include "QorPanelsDocReactor.h"
#include "QorPanelsServices.h"
#include "QorToolApply.h"
#include "QorToolBase.h"
#include "QorToolEntity.h"
#include "QorToolImages.h"
#include "QorUiPrEntity.h"

namespace {

constexpr unsigned kApplyLocalName = 22829;
constexpr unsigned kImageLocalName = 23874;
constexpr unsigned kApplyPrompt = 23653;
constexpr unsigned kSelectObjects = 23880;
constexpr std::int32_t kApplyContext = 2;

/// The current document's tool; null without panel services, map or record.
CComPtr<IUnknown> currentDocumentTool()
{
  CComPtr<IUnknown> tool;
  QorPanelsServices* services = QorPanelsServices::existingInstance();
  QorPanelsDocReactor* map = services ? services->docReactor() : nullptr;
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  if (!map || !document || FAILED(map->getPendingTool(document, &tool)))
    tool.Release();
  return tool;
}

} // namespace

void QorUiCmdTool::registerCommands(KyEdCommandStack*, const char*)
{
  addCommand("QorApplyToolToObjects", kApplyLocalName, &qorCmdApplyToolToObjects,
             KyEd::kUsePickSet | KyEd::kRedraw);
  kyedSetCommandHelp("QorApplyToolToObjects",
                     "Applies the settings of the drawing's last used tool to picked objects of "
                     "its class.",
                     "Select objects:");
  addCommand("QorSetToolImageFromSelection", kImageLocalName, &qorCmdSetToolImageFromSelection,
             KyEd::kModal);
  kyedSetCommandHelp("QorSetToolImageFromSelection",
                     "Makes a picture of picked objects the image of the drawing's last used tool.",
                     "Select objects:");
}

void qorCmdApplyToolToObjects()
{
  CComPtr<IUnknown> found = currentDocumentTool();
  QorToolBase* tool = qorToolOf(found);
  const KyRxClass* cls = nullptr;
  if (!tool || !qorToolHeldObjectClass(tool, cls))
    return;
  std::string className;
  qorClassDisplayName(cls, className);
  // Only objects of the tool's class are offered, those selected beforehand too.
  QorUiPrEntitySet ask(qorToolText(kApplyPrompt, className).c_str());
  ask.addClass(cls, 0);
  if (ask.acquire() != kQorPromptValue)
    return;
  for (KyDbObjectId id : ask.objectIds())
    qorApplyToolToObjectId(tool, id, kApplyContext, kQorApplyExecuteHooks | kQorApplyGiveOwner);
}

void qorCmdSetToolImageFromSelection()
{
  CComPtr<IUnknown> found = currentDocumentTool();
  QorToolBase* tool = qorToolOf(found);
  if (!tool)
    return;
  const std::vector<KyDbObjectId> ids = qorPickObjects(qorPanelsText(kSelectObjects).c_str());
  std::string file;
  std::error_code ignored;
  if (ids.empty() || !qorCreateObjectsImageFile(tool, ids, file) || file.empty()) {
    if (!file.empty())
      std::filesystem::remove(file, ignored);
    return;
  }
  CComPtr<IKyTcToolImage> image;
  if (SUCCEEDED(CoCreateInstance(CLSID_KyTcToolImage, nullptr, CLSCTX_ALL, IKyTcToolImage::iid,
                                 reinterpret_cast<void**>(&image))) &&
      SUCCEEDED(image->Load(CComBSTR::fromUtf8(file))) && tool->catalogItem() &&
      SUCCEEDED(tool->catalogItem()->SetImage(64, 64, image)))
    if (HWND palette = KyTcUiGetToolPaletteWindow())
      ::InvalidateRect(palette, nullptr, TRUE);
  std::filesystem::remove(file, ignored);
}
