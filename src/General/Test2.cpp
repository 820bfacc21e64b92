// Test 2.

#include "General/TForm1.h"

void TForm1::BindTest2Events()
{
    BitBtn11->OnClick = vcl::Handler(this, &TForm1::BitBtn11Click);
    BitBtn12->OnClick = vcl::Handler(this, &TForm1::BitBtn12Click);
}

void TForm1::BitBtn11Click(TObject*) { StartSequence(2); }
void TForm1::BitBtn12Click(TObject*) { AbortSequence(2); }
void TForm1::Test2StartBeforeOpen() {}
void TForm1::Test2StartAfterRead() {}
void TForm1::Test2AbortSteps() {}
void TForm1::Test2Section() {}
