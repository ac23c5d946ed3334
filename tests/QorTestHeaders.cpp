// QorTestHeaders.cpp - the unit that compiles the tests' precompiled headers.
