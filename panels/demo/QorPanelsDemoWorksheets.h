// QorPanelsDemoWorksheets.h - PANELDEMO CmdString, Description, Notes and
// Section: the worksheets of one text over an automation object and over
// picked building objects, and the choices for generating a section.
#pragma once

/// Edits the command string of the module's tool stand-in, kept for the
/// session, and says what it became.
void qorDemoEditCommandString();
/// Edits the description (or with `notes` the notes) of the picked objects
/// and says the text the worksheet hands back.
void qorDemoEditObjectText(bool notes);
/// Opens the generate-section worksheet and says what was chosen.
void qorDemoGenerateSection();
