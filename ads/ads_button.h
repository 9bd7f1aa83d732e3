// The rewarded-video button: "ShowRewardVideo", "ShowRewardVideoAds" and
// "ShowRewardSecondNetwork", reached by name through `ButtonCall`, all ask the
// hub's ads controller for a rewarded video (the controller's network
// decides which). Without an ads controller on the hub they do nothing.
#pragma once

#include "services/button_register.h"

class AdsButton : public Kivo::ButtonRegister {
  ENGINE_REFLECTED
 public:
  void ShowRewardVideo();
  void ShowRewardVideoAds();
  void ShowRewardSecondNetwork();
};
