// A heap for a short run that allocates much.
#pragma once

// Such a run never gives back the heap's top: it would soon grow again. The readers' trees lie in blocks mapped of
// their own, which go back to the system as soon as a walk has let go of them.
void PrepareHeapForBatchRun();
