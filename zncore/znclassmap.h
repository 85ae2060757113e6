// Every class of libzncore.
#pragma once

#include "zncore/znassociativecontainer.h"
#include "zncore/znavltree.h"
#include "zncore/znbaseclass.h"
#include "zncore/zncontainer.h"
#include "zncore/zndeque.h"
#include "zncore/znintlist.h"
#include "zncore/znlist.h"
#include "zncore/znmap.h"
#include "zncore/znptrlist.h"
#include "zncore/znptrqueue.h"
#include "zncore/znptrstack.h"
#include "zncore/znqueue.h"
#include "zncore/znsequencecontainer.h"
#include "zncore/znstack.h"
#include "zncore/zntypedcontainer.h"
