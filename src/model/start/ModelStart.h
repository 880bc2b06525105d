#pragma once

// Creates the model's global documents in the order the program needs them; the program entry
// calls it once after the foundation has started.
void ModelStartUp();
