#pragma once

// Fixture: a Core-only folder reaching a Qt GUI header by its bare name.
#include <QPainter>
