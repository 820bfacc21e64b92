#pragma once
// The About window: title, version, a description of the program and the developer's contacts.

#include "startup/WindowKit.h"
#include "vcl/vcl.h"

#include "ui_TForm4.h"

class TForm4 : public vcl::TForm, public Ui::TForm4 {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

    void SpeedButton1Click(vcl::TObject* Sender);
    void SpeedButton1MouseEnter(vcl::TObject* Sender);
    void SpeedButton1MouseLeave(vcl::TObject* Sender);
    void SpeedButton1MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void SpeedButton1MouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);

    startup::CloseButtonFaces::Face CloseFace() const { return closeFaces_.Current(); }


private:
    void LoadTexts();
    startup::CloseButtonFaces closeFaces_;
};
