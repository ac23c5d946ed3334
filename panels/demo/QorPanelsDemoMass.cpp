// QorPanelsDemoMass.cpp - a box mass element created, and mass elements
// changed, from the command line beside the create and modify dialogs.
#include "QorPanelsDemoMass.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyApDocManager.h"
#include "KyComRegistry.h"
#include "KyDbUnits.h"
#include "KyEdInput.h"
#include "KyErrorStatusWords.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorDbMassElem.h"
#include "QorDbMassElemStyle.h"
#include "QorEditBoxDist.h"
#include "QorLayers.h"
#include "QorMassElemOpsCommand.h"
#include "QorPanelsDemoText.h"
#include "QorResourceManager.h"
#include "QorSpaces.h"
#include "QorStrObjIdList.h"
#include "QorStreamKymo.h"
#include "QorUiDlgObjDialogs.h"
#include "QorUiPromptCom.h"
#include "QorUiPromptCreate.h"
#include "QorUiPromptModify.h"
#include "QorUiPromptShared.h"

namespace {

enum DemoMassText : unsigned {
  kMassWidth = 40,
  kMassDepth = 41,
  kMassHeight = 42,
  kMassLocation = 43,
  kMassPlaced = 44,
  kMassChangePrompt = 45,
  kMassChangedOne = 46,
  kMassChangedMany = 47,
  kMassSelect = 49,
  kMassNoneSelected = 50,
  kMassNotPlaced = 51,
};
constexpr int kBoxCreateTemplate = 122;
constexpr int kBoxModifyTemplate = 123;
constexpr int kCreateSizeBoxes[] = {1221, 1222, 1223};
constexpr int kCreateStyleLabel = 1224;
constexpr int kModifySizeBoxes[] = {1231, 1232, 1233};
constexpr int kModifyStyleLabel = 1234;

std::string lengthText(double value)
{
  std::string shown;
  kydbRToS(value, -1, -1, shown);
  return shown;
}

/// A box's three sizes with the element's getter and setter of each.
struct MassSize {
  DemoMassText label;
  Kymo::ErrorStatus (QorDbMassElem::*get)(double&) const;
  Kymo::ErrorStatus (QorDbMassElem::*set)(double);
};
constexpr MassSize kMassSizes[] = {
    {kMassWidth, &QorDbMassElem::getWidth, &QorDbMassElem::setWidth},
    {kMassDepth, &QorDbMassElem::getDepth, &QorDbMassElem::setDepth},
    {kMassHeight, &QorDbMassElem::getHeight, &QorDbMassElem::setHeight},
};

/// The three size boxes of a dialog, labelled as their sizes.
struct MassSizeBoxes {
  MassSizeBoxes()
      : boxes{QorEditBoxDist(qorDemoText(kMassWidth).c_str(), QorEditBoxDist::kPositive),
              QorEditBoxDist(qorDemoText(kMassDepth).c_str(), QorEditBoxDist::kPositive),
              QorEditBoxDist(qorDemoText(kMassHeight).c_str(), QorEditBoxDist::kPositive)}
  {
  }
  QorEditBoxDist boxes[3];
};

/// The styles of the working drawing, sorted by name; the standard one is made when missing.
void readMassStyles(QorStrObjIdList& styles)
{
  styles.removeAll();
  QorDictMassElemStyle dictionary;
  if (dictionary.isValid())
    dictionary.getNameIdList(styles);
}

std::string styleNameOf(const QorStrObjIdList& styles, KyDbObjectId id)
{
  QorRmCString name;
  return styles.getNameById(id, name) ? name.str() : std::string();
}

/// A dialog the prompt owns until it is created; then its window does
/// (auto-deleting). Null once the window is gone.
template <class Dialog> class QorDemoOwnedDialog {
public:
  explicit QorDemoOwnedDialog(Dialog* dialog) : mDialog(dialog) {}
  ~QorDemoOwnedDialog()
  {
    // Once its window was made the dialog is the window's: a window already
    // gone has taken the dialog with it, so the dialog is not looked at.
    if (mWindow) {
      if (IsWindow(mWindow))
        DestroyWindow(mWindow);
    } else if (mDialog && !mDialog->GetSafeHwnd()) {
      delete mDialog;
    }
  }
  QorDemoOwnedDialog(const QorDemoOwnedDialog&) = delete;
  QorDemoOwnedDialog& operator=(const QorDemoOwnedDialog&) = delete;
  Dialog* get()
  {
    if (mDialog && !mWindow && mDialog->GetSafeHwnd()) {
      mWindow = mDialog->m_hWnd;
      mMode = mDialog->applyModeHandle();
    }
    if (mWindow && !IsWindow(mWindow))
      mDialog = nullptr;
    return mDialog;
  }
  HWND window() const { return mWindow; }
  /// The dialog's apply mode, also once it is gone; -1 before it opened.
  int applyMode() const { return mMode ? *mMode : -1; }

private:
  Dialog* mDialog;
  HWND mWindow = nullptr;
  std::shared_ptr<const int> mMode;
};

// The new box on the property palette ------------------------------------

constexpr CLSID kDemoBoxClass = {
    0x6E2B9F31, 0x7C44, 0x4D1A, {0x8B, 0x5E, 0x20, 0x93, 0xC1, 0x4F, 0x6A, 0x17}};
constexpr IID kDemoBoxInterface = {
    0x6E2B9F32, 0x7C44, 0x4D1A, {0x8B, 0x5E, 0x20, 0x93, 0xC1, 0x4F, 0x6A, 0x17}};
enum DemoBoxDispId : DISPID { kBoxWidthId = 1, kBoxDepthId = 2, kBoxHeightId = 3, kBoxStyleId = 4 };
constexpr const char* kBoxSizeNames[] = {"Width", "Depth", "Height"};

/// The automation object of the box a create prompt places: its sizes and
/// style name, read and written by the palette; each change is told to the
/// connected sinks.
class QorDemoBoxObject : public KyDispatchImpl<IDispatch>,
                         public IConnectionPointContainer,
                         public KyConnectionPoint<IPropertyNotifySink>,
                         public IQorObject {
public:
  using Interfaces =
      KyInterfaces<IDispatch, IConnectionPointContainer, IConnectionPoint, IQorObject>;
  QorDemoBoxObject() : mTable(kDemoBoxInterface)
  {
    for (int i = 0; i < 3; ++i)
      addSize(static_cast<DISPID>(kBoxWidthId + i), i);
    mTable.add(kBoxStyleId, "StyleName", INVOKE_PROPERTYGET,
               [this](const std::vector<VARIANT*>&, VARIANT* result) {
                 return CComVariant(CComBSTR::fromUtf8(styleName).view()).Detach(result);
               });
    mTable.add(kBoxStyleId, "StyleName", INVOKE_PROPERTYPUT,
               [this](const std::vector<VARIANT*>& args, VARIANT*) { return putStyle(args); });
  }
  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override
  {
    return findConnectionPoint(iid, point);
  }
  HRESULT SetUp(KyDbObjectId ownerSpace, std::int32_t) override
  {
    space = ownerSpace;
    return S_OK;
  }
  // The values are the prompt's already: nothing more to tell.
  HRESULT PropertyChanged(DISPID) override { return S_OK; }

  double sizes[3] = {1, 1, 1};
  std::string styleName;
  KyDbObjectId space;
  /// Whether the drawing has a style of the name; set by the prompt.
  std::function<bool(const std::string&)> knowsStyle;

protected:
  const KyDispatchTable& dispatchTable() const override { return mTable; }

private:
  void addSize(DISPID id, int index)
  {
    mTable.add(id, kBoxSizeNames[index], INVOKE_PROPERTYGET,
               [this, index](const std::vector<VARIANT*>&, VARIANT* result) {
                 return CComVariant(sizes[index]).Detach(result);
               });
    mTable.add(id, kBoxSizeNames[index], INVOKE_PROPERTYPUT,
               [this, id, index](const std::vector<VARIANT*>& args, VARIANT*) {
                 CComVariant value;
                 if (args.empty() || FAILED(VariantChangeType(&value, args[0], 0, VT_R8)))
                   return DISP_E_TYPEMISMATCH;
                 if (!(value.dblVal > 0) || !std::isfinite(value.dblVal))
                   return E_INVALIDARG;
                 if (value.dblVal != sizes[index]) {
                   sizes[index] = value.dblVal;
                   changed(id);
                 }
                 return S_OK;
               });
  }
  HRESULT putStyle(const std::vector<VARIANT*>& args)
  {
    CComVariant value;
    if (args.empty() || FAILED(VariantChangeType(&value, args[0], 0, VT_BSTR)))
      return DISP_E_TYPEMISMATCH;
    std::string name;
    kyUtf8FromUtf16(kyBstrView(value.bstrVal), name);
    if (knowsStyle && !knowsStyle(name))
      return E_INVALIDARG;
    if (name != styleName) {
      styleName = name;
      changed(kBoxStyleId);
    }
    return S_OK;
  }
  void changed(DISPID id)
  {
    fire([id](IPropertyNotifySink* sink) { sink->OnChanged(id); });
  }
  KyDispatchTable mTable;
};

// Create ---------------------------------------------------------------

/// What the new box will be: sizes, style and place.
struct BoxValues {
  double sizes[3] = {1, 1, 1};
  KyDbObjectId style;
  KyGePoint3d location;
};

class QorDemoBoxCreateDialog : public QorUiDlgObjCreate {
public:
  QorDemoBoxCreateDialog(QorAppKpx* application, BoxValues& values, const QorStrObjIdList& styles)
      : QorUiDlgObjCreate(application, kBoxCreateTemplate, 0), mValues(values), mStyles(styles)
  {
    loadFromPrompt();
  }
  void defaultSectionName(std::string& out) const override { out = "CreateBoxDialog"; }
  void DoDataExchange(CDataExchange* dx) override
  {
    QorUiDlgObjCreate::DoDataExchange(dx);
    for (int i = 0; i < 3; ++i)
      qorDdxEditBox(dx, kCreateSizeBoxes[i], mSizes.boxes[i]);
    // Accepted values go to the prompt at once, so it has them once OK has
    // closed the dialog (a refused value leaves the exchange before this).
    if (dx->m_bSaveAndValidate)
      for (int i = 0; i < 3; ++i)
        mValues.sizes[i] = mSizes.boxes[i].value();
  }
  void loadFromPrompt() override
  {
    for (int i = 0; i < 3; ++i)
      mSizes.boxes[i].setValue(mValues.sizes[i], false);
    if (GetSafeHwnd())
      UpdateData(FALSE);
  }
  void applyToPrompt() override { UpdateData(TRUE); }
  void enableControls() override
  {
    if (CWnd* label = GetSafeHwnd() ? GetDlgItem(kCreateStyleLabel) : nullptr)
      label->SetWindowText(styleNameOf(mStyles, mValues.style).c_str());
  }

private:
  BoxValues& mValues;
  const QorStrObjIdList& mStyles;
  MassSizeBoxes mSizes;
};

class QorDemoBoxPrompt : public QorUiPromptCreate {
public:
  explicit QorDemoBoxPrompt(QorAppKpx* application)
      : QorUiPromptCreate(true), mDialog(new QorDemoBoxCreateDialog(application, mValues, mStyles))
  {
    readMassStyles(mStyles);
    std::unique_ptr<QorDbMassElem> defaults = QorDbMassElem::create(kQorMassElemBox);
    defaults->setObjectDefaults(qorWorkingDatabase());
    for (std::size_t i = 0; const MassSize& size : kMassSizes)
      (defaults.get()->*size.get)(mValues.sizes[i++]);
    mValues.style = defaults->styleId();
    if (mValues.style.isNull())
      mValues.style = qorStandardMassElemStyleId(qorWorkingDatabase());
    qorCreateComObjectForPrompt(mDocument, &mSink, &mCookie, kDemoBoxClass, IDispatch::iid,
                                &mObject, &mInterface, &mQorObject);
    if (QorDemoBoxObject* box = boxObject())
      box->knowsStyle = [this](const std::string& name) {
        int index = -1;
        return mStyles.findName(name, index);
      };
    storeInObject();
  }
  ~QorDemoBoxPrompt() override
  {
    qorReleaseComObjectForPrompt(mDocument, &mSink, mCookie, mObject, mInterface, mQorObject);
  }

  DragStatus sampler() override
  {
    KyGePoint3d point;
    const DragStatus status = acquirePoint(point);
    if (status == kNormal)
      mValues.location = point;
    return status;
  }
  void draw(QorStreamKymo* stream) override
  {
    const KyGeVector3d size(mValues.sizes[0], mValues.sizes[1], mValues.sizes[2]);
    stream->boundBlock(KyGeBoundBlock3d(mValues.location, mValues.location + size));
  }
  QorUiDlgObjCreate* dialog() override { return mDialog.get(); }
  void onDialogAction() override { takeDialogValues(); }
  void onDialogApply() override { takeDialogValues(); }

  int prompt() override
  {
    QorPaletteState* palette = qorSetCommandObject(mObject, true);
    const int result = promptBesidePalette();
    qorClearCommandObject(palette);
    return result;
  }

private:
  /// The prompt's sink: a change on the palette is taken, then the waiting prompt asks again.
  class Sink : public QorPromptSink {
  public:
    explicit Sink(QorDemoBoxPrompt& prompt) : mPrompt(prompt) {}
    HRESULT QueryInterface(REFIID iid, void** out) override
    {
      return qorPromptSinkQueryInterface(this, &mCount, iid, out);
    }
    ULONG AddRef() override { return qorPromptSinkAddRef(this, &mCount); }
    ULONG Release() override { return qorPromptSinkRelease(this, &mCount); }
    HRESULT OnChanged(DISPID id) override
    {
      mPrompt.takeFromObject();
      return qorPromptSinkOnChanged(mPrompt.mDocument, id);
    }
    HRESULT OnRequestEdit(DISPID) override { return qorPromptSinkOnRequestEdit(); }

  private:
    QorDemoBoxPrompt& mPrompt;
    ULONG mCount = 1; // the prompt's own reference, kept for its life
  };

  /// The object behind the dispatch interface asked for, or null when it could not be made.
  QorDemoBoxObject* boxObject() const
  {
    auto* dispatch =
        static_cast<KyDispatchImpl<IDispatch>*>(reinterpret_cast<IDispatch*>(mInterface));
    return dispatch ? static_cast<QorDemoBoxObject*>(dispatch) : nullptr;
  }
  /// The values the prompt has, shown on the palette (nobody is told: they are the prompt's own).
  void storeInObject()
  {
    if (QorDemoBoxObject* box = boxObject()) {
      for (int i = 0; i < 3; ++i)
        box->sizes[i] = mValues.sizes[i];
      box->styleName = styleNameOf(mStyles, mValues.style);
    }
  }
  /// A value the palette set: the prompt and its dialog take it.
  void takeFromObject()
  {
    QorDemoBoxObject* box = boxObject();
    if (!box)
      return;
    for (int i = 0; i < 3; ++i)
      mValues.sizes[i] = box->sizes[i];
    mStyles.getIdByName(box->styleName, mValues.style);
    if (QorUiDlgObjCreate* shown = dialog()) {
      shown->loadFromPrompt();
      shown->enableControls();
    }
  }

  int promptBesidePalette()
  {
    dialog();
    setKeywordList("Style DBOX");
    setUserInputControls(kNullResponseAccepted);
    for (;;) {
      qorWaitBesideDialog(mDialog.window());
      const std::string shown = lengthText(mValues.location.x) + "," +
                                lengthText(mValues.location.y) + "," +
                                lengthText(mValues.location.z);
      std::string question(256, '\0');
      question.resize(static_cast<std::size_t>(std::snprintf(
          question.data(), question.size(), qorDemoText(kMassLocation).c_str(), shown.c_str())));
      setDispPrompt(question.c_str());
      const DragStatus status = drag();
      if (status == kNormal || status == kNull)
        return place();
      if (status == 1)
        askStyle();
      else if (status == 2)
        takeWakeUp();
      else if (status != kModeless)
        return -1; // cancelled; a palette change (kModeless) asks again
    }
  }

  void takeDialogValues()
  {
    if (QorUiDlgObjCreate* shown = dialog())
      shown->applyToPrompt();
    storeInObject();
  }
  void askStyle()
  {
    int index = -1;
    if (mStyles.findId(mValues.style, index) && promptStyleName(mStyles, &index, &mValues.style))
      storeInObject();
  }
  /// The dialog woke the prompt: OK leaves the values with the prompt, which goes on asking.
  void takeWakeUp()
  {
    int status = 2;
    handleDialogResult(mDialog.applyMode(), &status);
  }
  int place()
  {
    std::unique_ptr<QorDbMassElem> element = QorDbMassElem::create(kQorMassElemBox);
    element->setObjectDefaults(qorWorkingDatabase());
    qorApplyDefaultLayerKey(element.get());
    element->setLocation(mValues.location);
    for (std::size_t i = 0; const MassSize& size : kMassSizes)
      (element.get()->*size.set)(mValues.sizes[i++]);
    element->setStyleId(mValues.style);
    KyDbObjectId id;
    if (const Kymo::ErrorStatus es = qorAppendToCurrentSpace(std::move(element), id);
        es != Kymo::eOk) {
      kyutPrintf(qorDemoText(kMassNotPlaced).c_str(), kymoErrorStatusWords(es));
      return -1;
    }
    kyutPrintf(qorDemoText(kMassPlaced).c_str(), id.handle().text().c_str(),
               lengthText(mValues.sizes[0]).c_str(), lengthText(mValues.sizes[1]).c_str(),
               lengthText(mValues.sizes[2]).c_str(), styleNameOf(mStyles, mValues.style).c_str());
    return 0;
  }

  BoxValues mValues;
  QorStrObjIdList mStyles;
  QorDemoOwnedDialog<QorDemoBoxCreateDialog> mDialog;
  KyApDocument* mDocument = kyDocManagerPtr()->curDocument();
  Sink mSink{*this};
  DWORD mCookie = 0;
  IUnknown* mObject = nullptr;
  IUnknown* mInterface = nullptr;
  IQorObject* mQorObject = nullptr;
};

/// The box's class on the palette, while the demo is loaded.
void registerDemoBoxClass()
{
  kyComRegisterClass(kDemoBoxClass, "QorPanelsDemo.Box", [](REFIID iid, void** out) {
    CComPtr<CComObject<QorDemoBoxObject>> box = CComObject<QorDemoBoxObject>::create();
    return box->QueryInterface(iid, out);
  });
}

// Modify ---------------------------------------------------------------

class QorDemoMassModifyDialog : public QorUiDlgObjModify {
public:
  QorDemoMassModifyDialog(QorAppKpx* application, const KyDbObjectIdArray& ids,
                          const QorStrObjIdList& styles, const KyDbObjectId& style)
      : QorUiDlgObjModify(application, kBoxModifyTemplate, ids), mStyles(styles), mStyle(style)
  {
    for (QorEditBoxDist& box : mSizes.boxes)
      box.allowVaries = true;
  }
  void defaultSectionName(std::string& out) const override { out = "ModifyMassDialog"; }
  void DoDataExchange(CDataExchange* dx) override
  {
    QorUiDlgObjModify::DoDataExchange(dx);
    for (int i = 0; i < 3; ++i)
      qorDdxEditBox(dx, kModifySizeBoxes[i], mSizes.boxes[i]);
  }
  /// The first element's sizes; "*VARIES*" for a size another element has otherwise.
  void loadFromObject(KyDbObject* object) override
  {
    const QorDbMassElem* element = QorDbMassElem::cast(object);
    for (std::size_t i = 0; const MassSize& size : kMassSizes) {
      QorEditBoxDist& box = mSizes.boxes[i++];
      double value = 0;
      if (!element || (element->*size.get)(value) != Kymo::eOk)
        continue;
      if (getLoadCount() == 0) {
        box.setValue(value, false);
        box.valueChanged = false;
      } else if (box.varies || box.value() != value) {
        box.varies = true;
      }
    }
    if (element && getLoadCount() == 0)
      mShownStyle = element->styleId();
    else if (element && element->styleId() != mShownStyle)
      mShownStyle = KyDbObjectId();
  }
  /// Only what the user changed: sizes typed, a style chosen at the command line.
  void applyToObject(KyDbObject* object) override
  {
    QorDbMassElem* element = QorDbMassElem::cast(object);
    if (!element)
      return;
    for (std::size_t i = 0; const MassSize& size : kMassSizes) {
      const QorEditBoxDist& box = mSizes.boxes[i++];
      if (box.isValueChanged())
        (element->*size.set)(box.value());
    }
    if (!mStyle.isNull())
      element->setStyleId(mStyle);
  }
  void initControls() override
  {
    if (GetSafeHwnd())
      UpdateData(FALSE);
  }
  /// The style chosen at the command line, else the elements' common one.
  KyDbObjectId currentStyle() const { return mStyle.isNull() ? mShownStyle : mStyle; }
  void enableControls() override
  {
    const KyDbObjectId shown = currentStyle();
    const std::string name =
        shown.isNull() ? std::string(qorVariesText) : styleNameOf(mStyles, shown);
    if (CWnd* label = GetSafeHwnd() ? GetDlgItem(kModifyStyleLabel) : nullptr)
      label->SetWindowText(name.c_str());
  }
  /// OK keeps the dialog (hidden) for the prompt to apply it: the prompt closes it.
  void OnOK() override
  {
    if (!UpdateData(TRUE))
      return;
    setApplyMode(0);
    ShowWindow(SW_HIDE);
  }

private:
  const QorStrObjIdList& mStyles;
  const KyDbObjectId& mStyle; // the style chosen at the command line; null for none
  KyDbObjectId mShownStyle;   // the elements' common style; null where they differ
  MassSizeBoxes mSizes;
};

class QorDemoMassModifyPrompt : public QorUiPromptModify {
public:
  QorDemoMassModifyPrompt(QorAppKpx* application, const KyDbObjectIdArray& ids)
      : QorUiPromptModify(true),
        mDialog(new QorDemoMassModifyDialog(application, ids, mStyles, mStyle))
  {
    readMassStyles(mStyles);
  }
  QorUiDlgObjModify* dialog() override { return mDialog.get(); }
  void onDialogAction() override {}

  int prompt() override
  {
    dialog();
    for (;;) {
      qorWaitBesideDialog(mDialog.window());
      kyedInitGet(0, "Style DBOX");
      std::string keyword;
      const int result = kyedGetKword(qorDemoText(kMassChangePrompt).c_str(), keyword);
      if (result == kKyEdNone)
        return 3;
      if (result == kKyEdModeless)
        continue;
      if (result != kKyEdNormal)
        return 0;
      if (keyword == "Style") {
        askStyle();
        continue;
      }
      int status = 3, keepGoing = 1;
      if (handleDialogResult(mDialog.applyMode(), &status, &keepGoing) && !keepGoing)
        return status;
    }
  }

private:
  void askStyle()
  {
    // Offered the elements' own style, Enter changes nothing; elements of
    // several styles are offered the first one.
    int index = 0;
    if (int shared = 0; mDialog.get() && mStyles.findId(mDialog.get()->currentStyle(), shared))
      index = shared;
    int keepGoing = 1;
    promptStyleName(mStyles, &index, &mStyle, &keepGoing);
  }

  QorStrObjIdList mStyles;
  KyDbObjectId mStyle;
  QorDemoOwnedDialog<QorDemoMassModifyDialog> mDialog;
};

/// The picked objects that are mass elements.
KyDbObjectIdArray pickMassElements()
{
  KyDbObjectIdArray ids;
  for (KyDbObjectId id : qorPickObjects(qorDemoText(kMassSelect).c_str()))
    if (KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead); element)
      ids.push_back(id);
  return ids;
}

} // namespace

void qorDemoCreateBox(QorAppKpx* application)
{
  // The class is there only while its prompt runs: its code leaves with the demo.
  registerDemoBoxClass();
  {
    QorDemoBoxPrompt prompt(application);
    prompt.runDialog();
  }
  kyComUnregisterClass(kDemoBoxClass);
}

void qorDemoModifyMassElements(QorAppKpx* application)
{
  const KyDbObjectIdArray ids = pickMassElements();
  if (ids.empty()) {
    kyutPrintf("%s", qorDemoText(kMassNoneSelected).c_str());
    return;
  }
  QorDemoMassModifyPrompt prompt(application, ids);
  if (prompt.run() != 3)
    return;
  const int changed = static_cast<int>(ids.size());
  kyutPrintf(qorDemoText(changed == 1 ? kMassChangedOne : kMassChangedMany).c_str(), changed);
}

KyDbObjectIdArray qorDemoModelSpaceMassElements(KyDbDatabase* database)
{
  KyDbObjectIdArray ids;
  if (!database)
    return ids;
  KyDbOpenGuard<KyDbBlockTableRecord> space(database->modelSpaceId(), KyDbOpenMode::eForRead);
  if (!space)
    return ids;
  KyDbIdIterator it = space->newIterator();
  for (it.start(); !it.done(); it.step())
    if (KyDbOpenGuard<QorDbMassElem> element(it.objectId(), KyDbOpenMode::eForRead); element)
      ids.push_back(it.objectId());
  return ids;
}
