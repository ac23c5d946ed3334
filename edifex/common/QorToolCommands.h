// QorToolCommands.h - a palette tool of building elements does its work by
// typing one of the module's commands, by its local name, in a drawing.
#pragma once
#include <string>

#include "EdifexApp.h"
#include "QorToolDocumentCommands.h"

/// The local name of text `textId` sent to the document (null: the current
/// one); false when there is no such text or the drawing did not take it.
inline bool qorSendEdifexCommand(unsigned textId, KyApDocument* document)
{
  const std::string command = qorEdifexText(textId);
  return !command.empty() && qorSendCommandToDocument(command.c_str(), document);
}
