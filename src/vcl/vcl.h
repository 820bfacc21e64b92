#pragma once
// The window layer as one include.

#include "vcl/Application.h"
#include "vcl/Controls.h"
#include "vcl/Exception.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/TextFile.h"
#include "vcl/Types.h"
