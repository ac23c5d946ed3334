// QorToolPromptElement.h - the element a palette tool of building elements
// shows before it is used: a copy of the one the element's create prompt
// would start from (its defaults, last-used values and the drawing's tool).
#pragma once
#include <memory>
#include <utility>

#include "KyApDocManager.h"
#include "KyEdJig.h"
#include "KyRxObject.h"
#include "QorPanelsDocReactor.h"
#include "QorPanelsServices.h"

/// While the palette's tool is dragged into the drawing, the prompt stays
/// for the document until the drag has ended; otherwise it goes at once.
template <class Prompt>
void qorKeepToolPromptWhileDragged(std::unique_ptr<Prompt> prompt, KyApDocument* document)
{
  const QorPanelsServices* services = QorPanelsServices::existingInstance();
  QorPanelsDocReactor* reactor = services ? services->docReactor() : nullptr;
  if (kyedIsDragging() && reactor)
    reactor->addDeferredDelete(document, prompt.release());
}

/// A copy of the element `Prompt` starts from, in no drawing; null when the
/// prompt has none of class `Element`. `inspect` reads what else the tool
/// takes of the readied prompt (its placing values) before it goes.
template <class Prompt, class Element, class Inspect>
std::unique_ptr<Element> qorToolElementFromPrompt(KyApDocument* document, Inspect&& inspect)
{
  auto prompt = std::make_unique<Prompt>();
  prompt->initialize(true);
  inspect(static_cast<const Prompt&>(*prompt));
  const auto* start = Element::cast(prompt->startElement());
  std::unique_ptr<KyRxObject> made(start ? start->clone() : nullptr);
  qorKeepToolPromptWhileDragged(std::move(prompt), document);
  auto* element = Element::cast(made.get());
  if (element)
    made.release();
  return std::unique_ptr<Element>(element);
}

template <class Prompt, class Element>
std::unique_ptr<Element> qorToolElementFromPrompt(KyApDocument* document)
{
  return qorToolElementFromPrompt<Prompt, Element>(document, [](const Prompt&) {});
}
