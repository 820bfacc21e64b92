// Test 4.

#include "General/TForm1.h"

void TForm1::BindTest4Events()
{
    BitBtn13->OnClick = vcl::Handler(this, &TForm1::BitBtn13Click);
    BitBtn7->OnClick = vcl::Handler(this, &TForm1::BitBtn7Click);
}

void TForm1::BitBtn13Click(TObject*) { StartSequence(4); }
void TForm1::BitBtn7Click(TObject*) { AbortSequence(4); }
void TForm1::Test4StartBeforeOpen() {}
void TForm1::Test4StartAfterRead() {}
void TForm1::Test4AbortSteps() {}
void TForm1::Test4Section() {}
