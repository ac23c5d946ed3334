// QorEdifexCeilingGridCommand.h - the least way from kymo to a ceiling grid.
#pragma once

void qorAddEdifexCeilingGridCommand();
void qorRemoveEdifexCeilingGridCommand();
