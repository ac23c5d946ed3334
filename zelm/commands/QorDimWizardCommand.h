// QorDimWizardCommand.h - "QorDimWizard": the four pages of the dimension
// style wizard one after the other, Back included, and the wizard data
// committed once the last page closes with Finish.
#pragma once

class QorDimStyleWizardData;

/// Runs the pages over the data until one is cancelled (false, nothing
/// committed) or the last one finishes (true: the caller commits).
bool qorRunDimWizardPages(QorDimStyleWizardData& data);

void qorCmdDimWizard();
