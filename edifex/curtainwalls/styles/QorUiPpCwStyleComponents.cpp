// QorUiPpCwStyleComponents.cpp - the components pages of the grid-element
// style sheets.
#include "QorUiPpCwStyleComponents.h"

#include <stdexcept>

#include "EdifexApp.h"
#include "QorCurtainWallStyles.h"
#include "QorUiDocGaStyleComponents.h"
#include "QorUiGaCompImages.h"

// Edits a style's components through a document the page owns and commits that document into the
// style on apply. The base page does the work; the three derived pages only hand it a style class,
// a section name, a flag and a document. loadFromObject() picks the style and fills the document,
// attachDocument() then refuses to go on if either is lacking, and applyToObject() writes the
// result back.
IMPLEMENT_DYNAMIC(QorUiPpGaStyleComponents, QorUiPpGaCompBase)
IMPLEMENT_DYNAMIC(QorUiPpCwLayoutStyleComponents, QorUiPpGaStyleComponents)
IMPLEMENT_DYNAMIC(QorUiPpCwUnitStyleComponents, QorUiPpGaStyleComponents)
IMPLEMENT_DYNAMIC(QorUiPpWinAssemblyStyleComponents, QorUiPpGaStyleComponents)

QorUiPpGaStyleComponents::QorUiPpGaStyleComponents(
    QorUiGaCompImages* images, QorUiGaUnnamedComponents* unnamed, const KyRxClass* styleClass,
    const char* section, bool loadsStyleImages, std::unique_ptr<QorUiDocGaStyleComponents> document)
    : QorUiPpGaCompBase(images, unnamed, qorEdifexApp(), kTemplate, kCaption),
      mStyleClass(styleClass), mSection(section), mLoadsStyleImages(loadsStyleImages),
      mDocument(std::move(document))
{
  // The base class gets a plain pointer; mDocument keeps the ownership.
  setDocument(mDocument.get());
}

// Defined here because the header only forward-declares the document class, and unique_ptr needs
// the complete type to delete it.
QorUiPpGaStyleComponents::~QorUiPpGaStyleComponents() = default;

bool QorUiPpGaStyleComponents::isOfStyleClass(const KyDbObject* object) const
{
  // Null is no match, while classes derived from mStyleClass are. The static_casts in
  // loadFromObject() and applyToObject() rely on this test.
  return object && object->isKindOf(mStyleClass);
}

void QorUiPpGaStyleComponents::loadFromObject(KyDbObject* object)
{
  if (!isOfStyleClass(object) || !isFirstObjectLoad())
    return;
  // The sheet holds the style open while it loads: the copies come from it.
  mStyle = static_cast<const QorDbGridAssemblyStyle*>(object);
  // The flag is false for units, whose infills refer to no style, so their page skips the style
  // groups.
  if (mLoadsStyleImages && componentImages())
    componentImages()->loadStyleImages(object->database());
  mDocument->attach(*mStyle);
}

void QorUiPpGaStyleComponents::applyToObject(KyDbObject* object)
{
  // Without a component set there is nothing to commit, and the style stays as it was.
  if (isOfStyleClass(object) && isFirstObjectApply() && mDocument->componentSet())
    mDocument->commit(*static_cast<QorDbGridAssemblyStyle*>(object));
}

// Attaches nothing itself: loadFromObject() has already filled the document, so it must have run
// first.
void QorUiPpGaStyleComponents::attachDocument()
{
  // The editor's frame shows its message instead of the editor.
  if (!mStyle || !mDocument->componentSet())
    throw std::runtime_error("no grid-element style to edit");
}

QorUiDocGaCompBase* QorUiPpGaStyleComponents::getDocument() const
{
  return mDocument.get();
}

QorUiPpCwLayoutStyleComponents::QorUiPpCwLayoutStyleComponents(QorUiGaCompImages* images,
                                                               QorUiGaUnnamedComponents* unnamed)
    : QorUiPpGaStyleComponents(images, unnamed, QorDbCurtainWallLayoutStyle::desc(),
                               "CurtainWallStyleComponentProps", true,
                               std::make_unique<QorUiDocGaStyleComponents>())
{
}

QorUiPpCwUnitStyleComponents::QorUiPpCwUnitStyleComponents(QorUiGaCompImages* images,
                                                           QorUiGaUnnamedComponents* unnamed)
    : QorUiPpGaStyleComponents(images, unnamed, QorDbCurtainWallUnitStyle::desc(),
                               "CurtainWallUnitStyleComponentProps", false,
                               std::make_unique<QorUiDocCwUnitStyleComponents>())
{
}

QorUiPpWinAssemblyStyleComponents::QorUiPpWinAssemblyStyleComponents(
    QorUiGaCompImages* images, QorUiGaUnnamedComponents* unnamed)
    : QorUiPpGaStyleComponents(images, unnamed, QorDbWindowAssemblyStyle::desc(),
                               "WindowAssemblyStyleComponentProps", true,
                               std::make_unique<QorUiDocGaStyleComponents>())
{
}
