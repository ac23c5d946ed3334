// QorUiPromptCreateEx.h - the frame of every command that draws new building
// elements beside the property palette: a jig dragging a preview element,
// never in the drawing, whose settings object the palette shows while the
// command runs; the settings are readied in a fixed order, the placing loop
// is the derived prompt's.
#pragma once
#include <memory>
#include <string>

#include "KyApDocManager.h"
#include "KyComObject.h"
#include "KyDbDatabase.h"
#include "KyDbQdfFiler.h"
#include "KyEdJig.h"
#include "KyRxClass.h"
#include "QorCommonResources.h"
#include "QorLayers.h"
#include "QorObjExPtr.h"
#include "QorStrObjIdList.h"
#include "QorToolApply.h"
#include "QorUiPromptCom.h"

/// `T` is the element class, `I` the automation class of its settings (with
/// `takeFrom(const T&, KyDbDatabase*)` and `applyTo(T&, KyDbDatabase*)`,
/// names looked up in the drawing given, and the property table of
/// `automationClass()`). Steps go by two sets of names
/// that mean the same: `doPrompt` is also `runLoop`, `persistSettings` is
/// `loadSaveDefaults`, `rememberSettings` is `snapshotValues`,
/// `prepareSeededObject` is `adoptAnchor`; derived prompts override the first.
template <class T, class I> class QorUiPromptCreateEx : public KyEdJig {
public:
  QorUiPromptCreateEx()
      : mDocument(kyDocManagerPtr() ? kyDocManagerPtr()->curDocument() : nullptr),
        mPreview(std::make_unique<T>()), mSettings(CComObject<I>::create()), mSink(*this)
  {
    mPreview->setDatabaseDefaults(database());
    // Owned by the current space it is meant for: in no drawing, it still
    // names its drawing.
    if (KyDbDatabase* db = database())
      mPreview->setOwnerId(db->currentSpaceId());
    mSettings->holdObject(mPreview.get());
    mSettings->Advise(&mSink, &mCookie);
  }
  ~QorUiPromptCreateEx() override
  {
    mSettings->Unadvise(mCookie);
    // The settings object may outlive the prompt on the palette.
    mSettings->holdObject(nullptr);
  }
  QorUiPromptCreateEx(const QorUiPromptCreateEx&) = delete;
  QorUiPromptCreateEx& operator=(const QorUiPromptCreateEx&) = delete;

  /// The preview, reached through the settings object that holds it.
  KyDbEntity* entity() const override { return preview(); }
  /// The element the prompt starts from (the preview), whatever the jig drags.
  T* startElement() const { return preview(); }

  /// Layer key, the last-used values, the document's tool when asked, then
  /// the values remembered as in force.
  void prepareSettings(bool applyTool)
  {
    applyLayerKey();
    persistSettings(true);
    showPreviewValues();
    if (applyTool)
      applyDocumentTool();
    rememberSettings();
  }
  void initialize(bool applyTool) { prepareSettings(applyTool); }

  /// Takes over the settings of an existing element; the command is then
  /// seeded from it and writes no last-used values.
  virtual void matchObject(KyDbObjectId id)
  {
    if (preparesSettingsWhenMatched())
      prepareSettings(true);
    KyDbOpenGuard<T> source(id, KyDbOpenMode::eForRead);
    if (source.status() != Kymo::eOk)
      return;
    if (copyElement(*source.get(), *mPreview, database()) != Kymo::eOk)
      return;
    prepareSeededObject(*source.get(), *mPreview);
    showPreviewValues();
    mSeedId = id;
  }

  /// Default style, settings when asked, then the placing loop with the
  /// settings on the palette when asked; the class's palette mode is 2
  /// meanwhile and put back (unless it was 0) after.
  int runPrompt(bool prepare, bool showOnPalette)
  {
    // The settings object starts from the preview, so that the style it is
    // given next brings nothing else of its own to the preview.
    showPreviewValues();
    selectDefaultStyle();
    if (prepare)
      prepareSettings(true);
    CComPtr<IQorCommonResourcesService> service;
    const bool haveService = qorGetCommonResources(service, true) && service;
    const CComBSTR className = CComBSTR::fromUtf8(T::desc()->name());
    std::int32_t mode = 0;
    if (haveService) {
      if (FAILED(service->getClassMode(className, &mode)))
        mode = 0;
      service->setClassMode(className, 2, database());
    }
    QorPaletteState* palette = qorSetCommandObject(settingsUnknown(), showOnPalette);
    const int result = doPrompt();
    qorClearCommandObject(palette);
    if (haveService && mode != 0)
      service->setClassMode(className, mode, database());
    return result;
  }
  int run(bool prepare, bool showOnPalette) { return runPrompt(prepare, showOnPalette); }

protected:
  /// The placing loop.
  virtual int doPrompt() = 0;
  int runLoop() { return doPrompt(); }
  /// The registry section of the last-used values.
  virtual std::string registrySection() const { return "DefltPromptEx"; }
  /// Loads (true) or saves the last-used values; nothing here.
  virtual void persistSettings(bool /*load*/) {}
  void loadSaveDefaults(bool load) { persistSettings(load); }
  /// Remembers the values in force; nothing here.
  virtual void rememberSettings() {}
  void snapshotValues() { rememberSettings(); }
  /// Whether an element matched from the drawing is first given the
  /// last-used values and the document's tool; a prompt that copies the
  /// picked element whole neither reads nor writes them.
  virtual bool preparesSettingsWhenMatched() const { return true; }
  /// Tidies a preview copied from `source`; nothing here.
  virtual void prepareSeededObject(const T& /*source*/, T& /*preview*/) {}
  void adoptAnchor(const T& source, T& preview) { prepareSeededObject(source, preview); }
  /// Gives the settings object its default style; nothing here.
  virtual void selectDefaultStyle() {}
  /// The tool the user ran last in the document gives the settings its
  /// values; it stays recorded, for the next command it starts.
  void applyDocumentTool()
  {
    if (CComPtr<IUnknown> settings = kyComQuery<IUnknown>(settingsUnknown()))
      qorApplyToolToObject(settings, 1, kQorApplyGiveOwner);
  }
  /// The preview goes on the layer of its own layer key.
  virtual void applyLayerKey() { qorApplyDefaultLayerKey(mPreview.get()); }
  /// A value set on the palette, already on the settings object; the
  /// preview takes them all. A value the element refuses is put back.
  /// Values kept beside the settings' own properties are read where used.
  virtual void onPropertyChanged(DISPID id)
  {
    if (!mSettings->automationClass().find(id))
      return;
    if (mSettings->applyTo(*mPreview, database()) != Kymo::eOk)
      showPreviewValues();
  }

  /// Every field of `source` into `target`, the ids they hold those of
  /// `database` (the preview, in no drawing yet, has none of its own).
  static Kymo::ErrorStatus copyElement(const T& source, T& target, KyDbDatabase* database)
  {
    KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, database);
    if (const Kymo::ErrorStatus es = source.qdfOutFields(&filer); es != Kymo::eOk)
      return es;
    filer.rewind();
    return target.qdfInFields(&filer);
  }
  /// The settings object's element: borrowed, it needs no closing.
  T* preview() const { return QorObjExPtr<T>(settingsUnknown(), KyDbOpenMode::eForWrite).get(); }
  I* settings() const { return mSettings; }
  IUnknown* settingsUnknown() const { return mSettings->GetUnknown(); }
  KyApDocument* document() const { return mDocument; }
  KyDbDatabase* database() const { return mDocument ? mDocument->database() : nullptr; }
  KyDbObjectId seedId() const { return mSeedId; }
  /// The settings object takes the preview's values; the palette hears of
  /// each that changed, the prompt does not wake for its own changes.
  void showPreviewValues()
  {
    quietly([this] { mSettings->takeFrom(*mPreview, database()); });
  }
  /// Runs `change` of the settings object without waking the prompt.
  template <class F> void quietly(F&& change)
  {
    mQuiet = true;
    change();
    mQuiet = false;
  }

private:
  class Sink : public QorPromptSink {
  public:
    explicit Sink(QorUiPromptCreateEx& prompt) : mPrompt(prompt) {}
    HRESULT QueryInterface(REFIID iid, void** out) override
    {
      return qorPromptSinkQueryInterface(this, &mCount, iid, out);
    }
    ULONG AddRef() override { return qorPromptSinkAddRef(this, &mCount); }
    ULONG Release() override { return qorPromptSinkRelease(this, &mCount); }
    HRESULT OnChanged(DISPID id) override
    {
      if (mPrompt.mQuiet)
        return S_OK;
      mPrompt.mQuiet = true;
      mPrompt.onPropertyChanged(id);
      mPrompt.mQuiet = false;
      // The drag waiting beside the palette asks again with the new value;
      // a change made at another prompt wakes nothing later.
      return kyedIsDragging() ? qorPromptSinkOnChanged(mPrompt.mDocument, id) : S_OK;
    }
    HRESULT OnRequestEdit(DISPID) override { return qorPromptSinkOnRequestEdit(); }

  private:
    QorUiPromptCreateEx& mPrompt;
    ULONG mCount = 1; // the prompt's own reference, kept for its life
  };

  KyApDocument* mDocument;
  std::unique_ptr<T> mPreview;
  CComPtr<CComObject<I>> mSettings;
  Sink mSink;
  DWORD mCookie = 0;
  KyDbObjectId mSeedId;
  bool mQuiet = false;
};

/// The frame for elements that have styles: the style names of the
/// drawing's dictionary, and the settings' "StyleName" given the standard
/// name when it has none.
template <class T, class I> class QorUiPromptCreateStyleBasedEx : public QorUiPromptCreateEx<T, I> {
public:
  QorUiPromptCreateStyleBasedEx(const char* styleDictName, const KyRxClass* styleClass)
      : mStyleDictName(styleDictName), mStyleClass(styleClass)
  {
  }

protected:
  void selectDefaultStyle() override
  {
    if (!mStyleClass)
      return; // a kind without styles
    qorPrepareStyleList(this->document(), mStyleDictName.c_str(), mStyleClass, mStyleNames,
                        this->settingsUnknown());
  }
  const QorStrObjIdList& styleNames() const { return mStyleNames; }

private:
  QorStrObjIdList mStyleNames;
  std::string mStyleDictName;
  const KyRxClass* mStyleClass;
};
