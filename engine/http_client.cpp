#include "engine/http_client.h"

#include "engine/log.h"
#include "engine/scene_controller.h"

namespace engine {
namespace {
std::unique_ptr<HttpClient>& holder() {
  static std::unique_ptr<HttpClient> client;
  return client;
}
}  // namespace

HttpClient& HttpClient::instance() {
  auto& client = holder();
  if (!client) client.reset(new HttpClient());
  return *client;
}

void HttpClient::destroyInstance() {
  // Detach first so a call-back that runs during the teardown cannot reach the old client.
  std::unique_ptr<HttpClient> old = std::move(holder());
}

HttpClient::~HttpClient() {
  liveness_->alive = false;
  worker_.reset();  // aborts the transfers and joins before the call-backs below go away
  pending_.clear();
}

void HttpClient::get(const std::string& url, const std::string& tag, Callback callback) {
  const uint64_t id = nextId_++;
  pending_[id] = Pending{url, tag, std::move(callback)};
  if (!isWebUrl(url)) {
    TransferOutcome outcome;
    outcome.error = TransferError::BadUrl;
    outcome.message = "not an http or https URL";
    postAnswer(liveness_, this, id, std::move(outcome));
    return;
  }
  if (!worker_) worker_ = std::make_unique<TransferWorker>();
  TransferJob job;
  job.url = url;
  job.connectSeconds = connectSeconds_;
  job.readSeconds = readSeconds_;
  job.sizeLimit = bodyLimit_;
  // Runs on the worker: it may only post. The liveness token is checked on the main thread.
  job.finished = [liveness = liveness_, client = this, id](TransferOutcome&& outcome) {
    if (outcome.error == TransferError::Cancelled) return;
    postAnswer(liveness, client, id, std::move(outcome));
  };
  worker_->start(std::move(job));
}

void HttpClient::postAnswer(const std::shared_ptr<Liveness>& liveness, HttpClient* client, uint64_t id, TransferOutcome&& outcome) {
  SceneController::instance().post([liveness, client, id, outcome = std::move(outcome)]() mutable {
    deliver(liveness, client, id, std::move(outcome));
  });
}

void HttpClient::deliver(const std::shared_ptr<Liveness>& liveness, HttpClient* client, uint64_t id, TransferOutcome&& outcome) {
  if (!liveness->alive) return;
  auto found = client->pending_.find(id);
  if (found == client->pending_.end()) return;
  Pending request = std::move(found->second);
  client->pending_.erase(found);

  HttpResponse response;
  response.succeeded = outcome.error == TransferError::None;
  response.statusCode = outcome.status;
  response.body = std::move(outcome.body);
  response.tag = std::move(request.tag);
  response.errorText = std::move(outcome.message);
  response.error = outcome.error;
  if (!response.succeeded) {
    logFormat("http: GET %s failed (%s): %s", request.url.c_str(), describe(response.error), response.errorText.c_str());
  }
  // Last: the call-back may destroy the client.
  if (request.callback) request.callback(response);
}

}  // namespace engine
