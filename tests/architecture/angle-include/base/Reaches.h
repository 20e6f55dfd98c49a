#pragma once

// Fixture: an upward include written with angle brackets.
#include <agent/CharacterRef.h>
