// Every class and type of libzngui.
#pragma once

#include "zngui/znaction.h"
#include "zngui/znbaseelement.h"
#include "zngui/zndecorator.h"
#include "zngui/znflatdecorator.h"
#include "zngui/znfocusmanager.h"
#include "zngui/znfontmanager.h"
#include "zngui/znguiapplication.h"
#include "zngui/znlayout.h"
#include "zngui/znlayoutelement.h"
#include "zngui/znpalette.h"
#include "zngui/znspringelement.h"
#include "zngui/znstringfontmap.h"
#include "zngui/znwidget.h"
#include "zngui/znwidgetelement.h"
