#pragma once
// The splash window: the program title over a shaped picture and a "Загрузка " line that
// grows while the program starts.

#include "vcl/vcl.h"

#include "ui_TForm2.h"

class TForm2 : public vcl::TForm, public Ui::TForm2 {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    vcl::TTimer* Timer1;  // ends the splash
    vcl::TTimer* Timer2;  // grows the loading line

    void FormCreate(vcl::TObject* Sender);
    void Timer1Timer(vcl::TObject* Sender);
    void Timer2Timer(vcl::TObject* Sender);

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool shown_ = false;
};

// Lives only during start-up.
extern TForm2* Form2;
