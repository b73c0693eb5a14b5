// A heap for a short run that allocates much.
#pragma once

// Touching fresh memory page by page costs such a run more than its work, so the heap gets huge pages and keeps them.
void PrepareHeapForBatchRun();
