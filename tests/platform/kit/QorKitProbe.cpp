// QorKitProbe.cpp - the code of the probe modules; their version resources
// are what the kit's tests read.
extern "C" int qorKitProbe()
{
  return 1;
}
