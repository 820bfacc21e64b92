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

    startup::CloseButtonFaces::Face CloseFace() const { return closeFaces_.Current(); }

private:
    void LoadTexts();
    startup::CloseButtonFaces closeFaces_;
};
