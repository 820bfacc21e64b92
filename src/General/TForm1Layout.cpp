/*
 * Creates the form's widgets by calling the setupUi Qt generates.
 */
#include "General/TForm1.h"

void TForm1::SetupLayout() { setupUi(this); }
