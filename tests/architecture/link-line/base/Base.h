#pragma once

// Fixture: the folders' CMakeLists.txt beside it link the wrong way.
