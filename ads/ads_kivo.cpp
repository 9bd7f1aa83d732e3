/*
 * Fetches the promotion list, downloads one picture ahead and puts it on the image on request.
 * `Start` runs `LoadData`, which ends in `LoadImage`; `ShowAds` uses the finished picture and
 * starts `LoadImage` again for the next. The routines give up control at each wait, so `ShowAds`
 * may run in between. It therefore relies on `currentTexture` and `textureLink_`, which change
 * together, and not on `currentLinkGame`, which changes as soon as a choice is made.
 */
#include "ads/ads_kivo.h"

#include "ads/ads_button_image.h"
#include "engine/core/log.h"
#include "engine/core/reflection_json.h"
#include "engine/io/web_requests.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace Kivo::NativePlugin {

const engine::TypeInfo& AdsKivo::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<AdsKivo>("Kivo.NativePlugin.AdsKivo")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("ShowAds", &AdsKivo::ShowAds)
                                           .Field("url", &AdsKivo::url)
                                           .Field("currentLinkGame", &AdsKivo::currentLinkGame)
                                           .Field("currentLinkImage", &AdsKivo::currentLinkImage)
                                           .Field("isLoadData", &AdsKivo::isLoadData);
  return info;
}

void AdsKivo::Start() { StartRoutine(LoadData()); }

engine::Routine AdsKivo::LoadData() {
  engine::WebRequests* web = scene().Service<engine::WebRequests>();
  // While one fetch is waiting, a second call returns at once and its caller may still find the
  // list empty.
  if (!web || url.empty() || loadingList_) co_return;
  loadingList_ = true;
  const auto request = web->GetText(url);
  co_await request->Wait();
  // Cleared before the result is examined, so a failed fetch does not block a later attempt.
  loadingList_ = false;
  std::string why = request->error();
  std::optional<DataCrossAds> parsed;
  // The text is parsed only if the request reported no error; `why` then carries either the
  // request's error or the parser's reason into the warning.
  if (why.empty()) parsed = ParseDataCrossAds(request->text(), url, &why);
  if (!parsed) {  // inert: no list, no picture
    engine::Log::Warning("Cross-promotion: no list (" + why + "); no promotion will show");
    co_return;
  }
  data = std::move(*parsed);
  isLoadData = true;
  co_await LoadImage(typeShow);
}

// Returns an empty string if the entry lacks the link for this platform; there is no fallback to
// another one, and `AdsButtonImage::OnClick` ignores an empty link.
std::string AdsKivo::LinkFor(const CrossAds& entry) const {
  const engine::Application* app = scene().Service<engine::Application>();
  const auto platform = app ? app->platform() : engine::Application::BuildPlatform();
  switch (platform) {
    case engine::RuntimePlatform::Android:
    case engine::RuntimePlatform::WindowsEditor:
      return entry.linkAndroid;
    case engine::RuntimePlatform::IPhonePlayer:
    case engine::RuntimePlatform::tvOS:
      return entry.linkiOs;
    default:
      return entry.linkWeb;
  }
}

engine::Routine AdsKivo::LoadImage(TypeShow type) {
  if (!isLoadData) co_await LoadData();
  if (data.elements.empty()) co_return;
  // The last element is the newest: with three entries, `NEWEST` takes index 2. The empty list was
  // ruled out above, as `size() - 1` would wrap round.
  size_t index = data.elements.size() - 1;
  if (type == TypeShow::RANDOM) index = static_cast<size_t>(scene().random().Range(0, static_cast<int>(data.elements.size())));
  const CrossAds entry = data.elements[index];
  // Kept in a local because another run may overwrite `currentLinkGame` during the wait below; the
  // picture must be stored with the link chosen here.
  const std::string link = LinkFor(entry);
  currentLinkGame = link;
  const engine::Screen* screen = scene().Service<engine::Screen>();
  // A square screen, or no screen service, counts as not wide and takes the vertical picture.
  const bool wide = screen && screen->width > screen->height;
  currentLinkImage = wide ? entry.imageHorizontal : entry.imageVertical;
  engine::WebRequests* web = scene().Service<engine::WebRequests>();
  // The parser accepts an entry with a picture for just one orientation, so the one needed here
  // can be empty.
  if (!web || currentLinkImage.empty()) co_return;
  const auto request = web->GetPicture(currentLinkImage);
  co_await request->Wait();
  auto texture = std::dynamic_pointer_cast<engine::Texture>(request->texture());
  if (!request->succeeded() || !texture) {
    engine::Log::Warning("Cross-promotion: its picture cannot be shown (" +
                         (request->error().empty() ? std::string("not a picture") : request->error()) +
                         "); the previous one stays");
    co_return;
  }
  // No wait may come between this line and the next, or `ShowAds` could pair the new picture with
  // the old link.
  currentTexture = std::move(texture);
  textureLink_ = link;
  if (engine::Application* app = scene().Service<engine::Application>()) app->CollectGarbage();
}

void AdsKivo::ShowAds() {
  if (!currentTexture || !images.Get()) return;
  engine::SceneObject& object = images->gameObject();
  AdsButtonImage* button = object.GetComponent<AdsButtonImage>();
  // The click component is added on the first show and reused afterwards, so repeated shows do not
  // stack several on one object.
  if (!button) button = &object.AddComponent<AdsButtonImage>();
  button->urlImage = textureLink_;
  const engine::Rect whole{0, 0, static_cast<float>(currentTexture->width()), static_cast<float>(currentTexture->height())};
  images->sprite = engine::Sprite::Create(currentTexture, whole, {0, 0}, 1, "cross-promotion");
  shownLink_ = textureLink_;
  // The current texture stays in place until the next arrives, so a show before then repeats the
  // same picture with its own link.
  StartRoutine(LoadImage(typeShow));
}

}  // namespace Kivo::NativePlugin
